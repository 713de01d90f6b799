#pragma once
// The program folder with the lookup tables (DiagnosticsFixture.h), and the holders of loop
// progress, mapping errors, message counters and analog status, the device status lookups and
// the information handler put back afterwards; the information lines are collected.

#include "DiagnosticsFixture.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DeviceStatusHistory.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/UploadInfo.h"

namespace zel::test {

class HoldersFixture : public DiagnosticsFixture {
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        SetUploadInfoHandler([this](const QString& line) { InfoLines << line; });
    }

    void TearDown() override
    {
        SetUploadInfoHandler({});
        TLoopProgress::Free();
        TMappingError::Free();
        TMessageCounter::Free();
        TAnalogStatus::Free();
        CloseDeviceStatusHistory();
        DiagnosticsFixture::TearDown();
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList InfoLines;
};

} // namespace zel::test
