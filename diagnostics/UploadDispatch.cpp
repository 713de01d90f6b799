#include "diagnostics/UploadDispatch.h"

#include "diagnostics/DiagnosticsLog.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zel {
namespace {

// Kinds 0 to 10; 3 and 6 are carried by no upload.
constexpr int kKindCount = 11;

bool IsDispatchedKind(quint8 kind)
{
    return kind < kKindCount && kind != 3 && kind != 6;
}

std::array<TUploadDecoder, kKindCount>& Decoders()
{
    static std::array<TUploadDecoder, kKindCount> decoders;
    return decoders;
}

std::vector<IUploadListener*>& Listeners()
{
    static std::vector<IUploadListener*> listeners;
    return listeners;
}

bool IsListening(IUploadListener* listener)
{
    const auto& listeners = Listeners();
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

} // namespace

void RegisterUploadDecoder(quint8 kind, TUploadDecoder decoder)
{
    if (!IsDispatchedKind(kind)) {
        qCWarning(lcDiagnostics) << "Upload kind" << kind << "carries no upload; its decoder is not registered";
        return;
    }
    Decoders()[kind] = std::move(decoder);
}

void AddUploadListener(IUploadListener* listener)
{
    if (listener && !IsListening(listener))
        Listeners().push_back(listener);
}

void RemoveUploadListener(IUploadListener* listener)
{
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void DispatchPanelUpload(quint8 kind, const QByteArray& reply)
{
    if (!IsDispatchedKind(kind))
        return;
    bool changed = false;
    // A copy, so that a decoder that registers again while it runs keeps its own function alive.
    const TUploadDecoder decoder = Decoders()[kind];
    if (decoder)
        changed = decoder(reply);
    else
        qCWarning(lcDiagnostics) << "No holder decodes upload kind" << kind << "; the upload of"
                                 << reply.size() << "bytes is dropped";
    // A listener may add or remove listeners while it is told: tell those of the moment of the
    // dispatch that are still listening.
    const std::vector<IUploadListener*> snapshot = Listeners();
    for (IUploadListener* listener : snapshot) {
        if (IsListening(listener))
            listener->UploadDispatched(kind, changed);
    }
}

} // namespace zel
