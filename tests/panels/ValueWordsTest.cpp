// Every value an editor or a report shows of an addressable panel's configuration objects is a
// word of the string table, never the name of an enumeration value ("grNone", "ctModem").

#include "ADXPanelFixture.h"
#include "core/PropBase.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QRegularExpression>

namespace zel::test {
namespace {

class ValueWords : public ADXPanelFiles {};

TEST_F(ValueWords, EnumerationValuesOfAnAddressablePanelShowInWords)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::QorB, NewPanelFile(QStringLiteral("Words"), TPanelType::QorB));
    // A lower-case prefix glued to a capital or a digit: how the enumerations name their values.
    static const QRegularExpression identifier(QStringLiteral("^[a-z]{2,4}[A-Z0-9]"));
    QStringList identifiers;
    int checked = 0;
    for (TPropBase* object : panel->findChildren<TPropBase*>()) {
        const QMetaObject* meta = object->metaObject();
        for (int p = meta->propertyOffset(); p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (!property.isEnumType())
                continue;
            const QString name = QString::fromLatin1(property.name());
            const QMetaEnum enumeration = property.enumerator();
            for (int k = 0; k < enumeration.keyCount(); ++k) {
                const QString value = QString::fromLatin1(enumeration.key(k));
                if (object->IsEnumHidden(name, value))
                    continue;
                ++checked;
                const QString shown = object->DisplayValue(name, value);
                if (identifier.match(shown).hasMatch())
                    identifiers << QStringLiteral("%1.%2: %3").arg(QString::fromLatin1(meta->className()), name, shown);
            }
        }
    }
    EXPECT_GT(checked, 100);
    identifiers.removeDuplicates();
    EXPECT_TRUE(identifiers.isEmpty()) << identifiers.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace zel::test
