#pragma once
// What the diagnostics holders of loop progress, mapping errors, message counters and analog
// status share: one bound per-panel document, registered with the upload dispatcher for one
// upload kind while the holder lives, and a FromStream that decodes one reply into the document
// in memory. A reply that arrives while no document is bound, or that its decoder refuses,
// changes nothing and is reported as an information line (UploadInfo.h).

#include "diagnostics/DiagnosticsDocument.h"
#include "diagnostics/UploadDecoders.h"

#include <QByteArray>
#include <QString>

namespace zel {

namespace uploadholder {
// Registers the decoder for the kind (an empty one removes it); kept out of the template.
void Register(quint8 kind, std::function<bool(const QByteArray&)> decoder);
// Reports a reply refused by the holder: unboundText when no document is bound, else the
// decoder's refusal (shortText for a short reply, "%d" its length).
void ReportRefusal(const TUploadDecodeResult* result, const char* unboundText, const char* shortText);
} // namespace uploadholder

// One instance of a holder class for the whole run. The holder declares this its friend, so it
// alone makes and frees the instance.
template <class Holder> class TProcessWide {
public:
    static bool Exists() { return Slot() != nullptr; }
    // Frees the instance (program end).
    static void Free()
    {
        delete Slot();
        Slot() = nullptr;
    }

protected:
    // The instance, made when there is none.
    static Holder& Made()
    {
        if (!Slot())
            Slot() = new Holder;
        return *Slot();
    }
    static Holder*& Slot()
    {
        static Holder* instance = nullptr;
        return instance;
    }
};

template <class Root> class TUploadHolder {
public:
    struct TSpec {
        quint8 Kind;
        QString (*EmptyText)();
        TUploadDecodeResult (*Decode)(Root, const QByteArray&, const QString&);
        const char* UnboundText;  // translatable
        const char* ShortText;    // translatable, "%d" the reply's length
    };

    TUploadHolder(const TUploadHolder&) = delete;
    TUploadHolder& operator=(const TUploadHolder&) = delete;

    QString Filename() const { return fDocument.FileName(); }
    // Binds a panel's file (TDiagnosticsDocument::Bind).
    void SetFilename(const QString& fileName) { fDocument.Bind(fileName, fSpec.EmptyText()); }
    bool IsBound() const { return fDocument.IsBound(); }
    Root& Document() { return fDocument.Document(); }

    // Decodes one reply into the document (not saved); true when the document changed.
    bool FromStream(const QByteArray& reply)
    {
        if (!fDocument.IsBound()) {
            uploadholder::ReportRefusal(nullptr, fSpec.UnboundText, fSpec.ShortText);
            return false;
        }
        const TUploadDecodeResult result = fSpec.Decode(fDocument.Document(), reply, DiagnosticsNowText());
        if (!result.Accepted())
            uploadholder::ReportRefusal(&result, fSpec.UnboundText, fSpec.ShortText);
        return result.Accepted();
    }

    // Saves the bound document to its file (EXmlFileError when it cannot be written).
    void Save() const { fDocument.Save(); }

protected:
    explicit TUploadHolder(const TSpec& spec) : fSpec(spec)
    {
        uploadholder::Register(fSpec.Kind, [this](const QByteArray& reply) { return FromStream(reply); });
    }
    ~TUploadHolder() { uploadholder::Register(fSpec.Kind, {}); }

    TDiagnosticsDocument<Root> fDocument;

private:
    TSpec fSpec;
};

} // namespace zel
