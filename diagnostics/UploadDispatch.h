#pragma once
// The one way a finished upload of an addressable panel reaches the holder that decodes it. Each
// holder registers the decoder of its upload kind; the session manager hands every finished upload
// to DispatchPanelUpload; the windows that show the read-back listen for what was dispatched.

#include <QByteArray>
#include <QtGlobal>

#include <functional>

namespace zel {

// A holder's decoder for one upload kind: takes the reply bytes; returns true when it changed
// what it holds (for kind 1: a loop status record that differs from the newest one was added).
using TUploadDecoder = std::function<bool(const QByteArray& reply)>;

// Each holder registers its kind once (an empty function removes it); a later registration of
// the same kind replaces the earlier one.
void RegisterUploadDecoder(quint8 kind, TUploadDecoder decoder);

// The windows that show the read-back (diagnostics window, faceplate) listen here; they are told
// after the decoder ran, with its result.
class IUploadListener {
public:
    virtual ~IUploadListener() = default;
    virtual void UploadDispatched(quint8 kind, bool changed) = 0;
};
void AddUploadListener(IUploadListener* listener);
void RemoveUploadListener(IUploadListener* listener);

// Hands a finished upload to the decoder of its kind (kinds: 0 loop progress, 1 panel status,
// 2 mapping errors, 4 analog status, 5 message counters, 7 history report, 8 walk test report,
// 9 sensitivity report, 10 device status report; 3, 6 and above 10 do nothing), then tells the
// listeners. Exceptions of a decoder reach the caller.
void DispatchPanelUpload(quint8 kind, const QByteArray& reply);

} // namespace zel
