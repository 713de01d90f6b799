#pragma once
// A KvrC panel of 4 loops of 250 devices spread over the 199 correlation groups and 32 zones: a
// copy of the shared device panel file, made once per run (the relation editor and loop device
// benchmarks).

#include "DevicePanelFile.h"
#include "WidgetBench.h"
#include "core/BitArrayHelper.h"
#include "core/PropRelation.h"
#include "devices/PropDevice.h"

#include <QFile>

namespace zel::bench {

// A copy of the shared device panel whose devices are spread over the groups and zones.
inline TPanelKvrC& RelationPanel()
{
    static TPanelKvrC* panel = [] {
        WidgetApplication();
        const DevicePanelFile& base = PanelFile();
        const QString file = base.dir.filePath(QStringLiteral("Relations.XML"));
        QFile::remove(file);
        QFile::copy(base.file, file);
        const QString extension = QString(base.file).replace(QStringLiteral(".XML"), QStringLiteral(".EXT"));
        if (QFile::exists(extension))
            QFile::copy(extension, QString(file).replace(QStringLiteral(".XML"), QStringLiteral(".EXT")));
        auto* p = new TPanelKvrC;
        p->OpenPanel(file);
        p->Initialize();
        int i = 0;
        for (int loop = 1; loop <= p->GetNumOfLoop(); ++loop)
            for (TPropBase* item : p->DeviceList(loop)) {
                auto* device = qobject_cast<TPropDevice*>(item);
                if (!device)
                    continue;
                TBitArrayHelper group(QStringLiteral("0"), TPropRelation::CorrelationBits);
                group.SetBit(i % TPropRelation::CorrelationBits, true);
                if (device->IsOutput())
                    device->SetCorrelation_OUT(group.HexValue());
                else
                    device->SetCorrelation_IN1(group.HexValue());
                device->SetZone(qint64(1) << (i % 32));
                ++i;
            }
        p->SavePanel();
        return p;
    }();
    return *panel;
}

} // namespace zel::bench
