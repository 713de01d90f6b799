#pragma once
// The records of a conventional panel's live status, each a configuration object bound to
// its element of the status document: the panel record (StatusPanel), the system record
// (StatusSystem), and one record per NAC circuit and per initiating zone (item ZoneNum - 1 of
// StatusNACs and StatusIDCs). A property is written to and read from its attribute through the
// record's name table (matched without regard to case); nothing is saved by the records.
// While no document is bound, or the document lacks the record's element, a record keeps and
// returns its own values.

#include "core/PropBase.h"
#include "schemas/StatusDocument.h"

#include <span>

namespace zel {

struct TStatusAttribute {
    const char* property;
    const char* attribute;
};

// What the four records share: the bound document and the push and pull through a name table.
class TPropStatusRecord : public TPropBase {
    Q_OBJECT
public:
    using TPropBase::TPropBase;

    void SetXMLStatus(const IXMLStatus& value) { fXMLStatus = value; }
    const IXMLStatus& XMLStatus() const { return fXMLStatus; }

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

protected:
    virtual std::span<const TStatusAttribute> NameTable() const = 0;
    // The record's element of the bound document; raises when there is none.
    virtual TXMLNode Element() const = 0;

    IXMLStatus fXMLStatus;
};

class TPropStatusPanel : public TPropStatusRecord {
    Q_OBJECT
    ZPROP(QString, Version)
    ZPROP(QString, Dialer_Version)
    ZPROP(int, Revision_Level)
    ZPROP(QString, Jumper)
    ZPROP(QString, Unattended_DownLoad)
    ZPROP(QString, Download_Date)
    ZPROP(QString, Download_Time)
public:
    using TPropStatusRecord::TPropStatusRecord;

protected:
    std::span<const TStatusAttribute> NameTable() const override;
    TXMLNode Element() const override { return fXMLStatus.Get_StatusPanel(); }
};

class TPropStatusSystem : public TPropStatusRecord {
    Q_OBJECT
    ZPROP(QString, XFRMR2_Trouble)
    ZPROP(QString, AC_Failure)
    ZPROP(QString, Annunciator_Supervision_Trouble)
    ZPROP(QString, Internal_Comm_Failure)
    ZPROP(QString, Drill)
    ZPROP(QString, Panel_Silenced)
    ZPROP(QString, Ground_Fault)
    ZPROP(QString, Battery_Missing)
    ZPROP(QString, Annunciator_Communication_Trouble)
    ZPROP(QString, Aux_Power_Trouble)
    ZPROP(QString, Reset)
    ZPROP(QString, Charger_Trouble)
    ZPROP(QString, Battery_Bad)
    ZPROP(QString, Annunciator_Disabled)
    ZPROP(QString, Walk_Test)
    ZPROP(QString, Signal_Silenced)
    ZPROP(QString, Trouble_Silenced)
    ZPROP(QString, Lamp_Test)
    ZPROP(QString, Remote_Disconnect)
public:
    using TPropStatusRecord::TPropStatusRecord;

protected:
    std::span<const TStatusAttribute> NameTable() const override;
    TXMLNode Element() const override { return fXMLStatus.Get_StatusSystem(); }
};

class TPropStatusNAC : public TPropStatusRecord {
    Q_OBJECT
    ZPROP(QString, Disabled)
    ZPROP(QString, Over_Current)
    ZPROP(QString, Shorted)
    ZPROP(QString, Trouble)
public:
    using TPropStatusRecord::TPropStatusRecord;
    int ZoneNum = 0;   // 1 to 4

protected:
    std::span<const TStatusAttribute> NameTable() const override;
    TXMLNode Element() const override { return fXMLStatus.Get_StatusNACs().Items(ZoneNum - 1); }
};

class TPropStatusIDC : public TPropStatusRecord {
    Q_OBJECT
    ZPROP(QString, Disabled)
    ZPROP(QString, Trouble)
    ZPROP(QString, WaterFlow)
    ZPROP(QString, Supervisory)
    ZPROP(QString, Monitor)
    ZPROP(QString, Alarm)
    ZPROP(QString, Service_Detector)
public:
    using TPropStatusRecord::TPropStatusRecord;
    int ZoneNum = 0;   // 1 to 10

protected:
    std::span<const TStatusAttribute> NameTable() const override;
    TXMLNode Element() const override { return fXMLStatus.Get_StatusIDCs().Items(ZoneNum - 1); }
};

} // namespace zel
