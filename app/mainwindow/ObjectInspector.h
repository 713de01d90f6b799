#pragma once
// The property inspector as the project tree and the faceplates see it: it shows one object or a
// multi-edit set of them, validates and commits its edits, shows help topics and can make what
// it shows read only. TRecordingInspector stands in for it until the inspector window exists and
// keeps what was asked of it.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zel {

class TPropBase;

class IObjectInspector {
public:
    virtual ~IObjectInspector() = default;
    // Puts the object in (add: into the multi-edit set of the objects shown); false when an
    // addition is refused (an object of another kind).
    virtual bool Show(TPropBase* object, bool add) = 0;
    // Commits pending edits and shows nothing.
    virtual void Clear() = 0;
    virtual void Hide() = 0;
    virtual void Reveal() = 0;
    // Makes every field of the objects shown read only; with a reason, an attempt to change one
    // is answered with it.
    virtual void SetReadOnly(const QString& reason = {}) = 0;
    // The same, with the reason asked for each time a change is tried.
    virtual void SetReadOnlyAsking(std::function<QString()> reason) = 0;
    // False while an edited value is invalid: the user stays on the current object.
    virtual bool ValidateValues() = 0;
    virtual void ShowHelp(const QString& topic) = 0;
    virtual bool HasObject() const = 0;
};

class TRecordingInspector : public IObjectInspector {
public:
    bool Show(TPropBase* object, bool add) override
    {
        Log << (add ? QStringLiteral("add") : QStringLiteral("show"));
        if (add && RefuseAdd)
            return false;
        if (!add)
            Objects.clear();
        Objects << object;
        return true;
    }
    void Clear() override { Log << QStringLiteral("clear"); Objects.clear(); ReadOnly = false; }
    void Hide() override { Log << QStringLiteral("hide"); Visible = false; }
    void Reveal() override { Log << QStringLiteral("reveal"); Visible = true; }
    void SetReadOnly(const QString& reason = {}) override
    {
        Log << QStringLiteral("read-only");
        ReadOnly = true;
        ReadOnlyReason = reason;
    }
    void SetReadOnlyAsking(std::function<QString()> reason) override
    {
        SetReadOnly(reason ? reason() : QString());
        AskReason = std::move(reason);
    }
    bool ValidateValues() override { return Valid; }
    void ShowHelp(const QString& topic) override { Help = topic; Log << QStringLiteral("help ") + topic; }
    bool HasObject() const override { return !Objects.isEmpty(); }

    QList<TPropBase*> Objects;
    QStringList Log;
    QString Help;
    bool Visible = false;
    bool ReadOnly = false;
    QString ReadOnlyReason;
    std::function<QString()> AskReason;
    bool Valid = true;
    bool RefuseAdd = false;
};

} // namespace zel
