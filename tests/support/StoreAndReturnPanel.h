#pragma once
// A panel that keeps what it is written: each configuration block (0x83) is stored by its
// destination, loop and device number and returned by the configuration read (0x84), a fixed
// block never written as zeros of its size; the valid
// device list (0x9C) is derived from the stored device records (a deleted-device record removes
// one) and from the devices the test marks present; the internal point ranges (0x9F) come from
// a table; the actual device request (0x97) gets what the test sets for it or, for a configured
// device, the device's record as the panel reports it: its configured identity with the state the
// test gives it (state bits, quality, retries). IP receiver and user key blocks are written and
// read in runs and kept in order. The mapping errors (0x9A) and message counters (0x9B) of a loop
// come back whole unless the test scripts them: no mapping error, and the four counters asked
// for at 0. The command and arguments of every request but those two are kept in order.
#include "tests/support/PanelSimulator.h"
#include "devices/ConfiguredDevice.h"
#include "diagnostics/UploadDecoders.h"
#include "panels/ADXPanelBlocks.h"

#include <QByteArray>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace zel::test {

// A device record that deletes the device: record type 2 and device type 0xFFFFFFFF, both
// big-endian. Told by its own fields, so that the panel makes nothing of the program's (building
// one here would also overwrite the copy of the record the program just sent).
inline bool IsDeletionRecord(const QByteArray& block)
{
    const int type = TConfiguredDevice::oDeviceType;
    if (block.size() < type + 4)
        return false;
    const auto at = [&](int i) { return quint32(quint8(block[i])); };
    return ((at(0) << 8) | at(1)) == 2 && ((at(type) << 24) | (at(type + 1) << 16) | (at(type + 2) << 8) | at(type + 3)) == 0xFFFFFFFFu;
}

class TStoreAndReturnPanel {
public:
    using TKey = std::tuple<int, int, int>; // destination, loop, device number

    struct TRequest {
        int command = 0;
        int dest = 0, loop = 0, device = 0;
    };

    explicit TStoreAndReturnPanel(int databaseVersion) : DatabaseVersion(databaseVersion) {}

    void Attach(TPanelSimulator& sim)
    {
        sim.Responder = [this, &sim](const QByteArray& packet) -> std::optional<QByteArray> {
            // Mapping errors and message counters the test scripts come as scripted.
            const quint8 command = quint8(At(packet, 3));
            const auto queued = sim.Queued.find(command);
            if ((command == 0x9A || command == 0x9B)
                && (sim.Script.count(command) > 0 || (queued != sim.Queued.end() && !queued->second.empty())))
                return std::nullopt;
            return Answer(packet);
        };
    }

    // The devices (index = address - 1) the panel reports having found on a loop.
    void MarkPresent(int loop, int index) { Present[loop].insert(index); }
    // The configured indexes of a loop as if written before.
    void MarkConfigured(int loop, int index) { Blocks[{2, loop, index}] = QByteArray(1, '\x01'); }

    std::vector<int> ConfiguredIndexes(int loop) const
    {
        std::vector<int> indexes;
        for (const auto& [key, block] : Blocks)
            if (std::get<0>(key) == 2 && std::get<1>(key) == loop)
                indexes.push_back(std::get<2>(key));
        return indexes;
    }

    // An actual-device reply (0x97) for the device at that address: header, address, model.
    static QByteArray ActualDeviceReply(int address, int model)
    {
        QByteArray reply(126, '\0');
        reply[7] = char(address >> 8);
        reply[8] = char(address & 0xFF);
        reply[15] = char(model);
        reply[46] = 1; // first address of its device
        return reply;
    }

    // What a configured device reports of itself in its actual-device record.
    struct TDeviceState {
        quint32 StateBits = 0;
        quint32 TroubleBits = 0;
        int ResponseCurrent = 38; // quality 100
        int DailyRetries = 0;
        int HourlyRetries = 0;
        int Dirty = 0;
        int CoLifeTime = 0;
        quint32 Serial = 0; // 0: one made of the loop and address
    };

    // The actual-device reply of a configured device from its stored configured record: loop,
    // address, model, type and label as configured, communicating when marked present, the state.
    QByteArray ConfiguredDeviceReply(int loop, int index, const QByteArray& configured) const
    {
        constexpr int h = 3; // reply header before the record
        QByteArray reply(126, '\0');
        const auto word = [&reply](int at, int value) {
            reply[h + at] = char((value >> 8) & 0xFF);
            reply[h + at + 1] = char(value & 0xFF);
        };
        const auto dword = [&reply](int at, quint32 value, bool littleEndian) {
            for (int i = 0; i < 4; ++i)
                reply[h + at + i] = char((value >> (littleEndian ? 8 * i : 24 - 8 * i)) & 0xFF);
        };
        const auto copy = [&](int from, int to, int length) {
            for (int i = 0; i < length && from + i < configured.size(); ++i)
                reply[h + to + i] = configured[from + i];
        };
        const auto stateIt = DeviceStates.find({loop, index});
        const TDeviceState state = stateIt != DeviceStates.end() ? stateIt->second : TDeviceState();
        word(2, loop);
        word(4, index + 1);
        dword(6, state.Serial ? state.Serial : quint32(100000 + loop * 1000 + index + 1), false);
        copy(10, 10, 6); // short address, model, family, hardware type, personality
        reply[h + 25] = Present.count(loop) && Present.at(loop).count(index) ? 1 : 0;
        reply[h + 26] = 1;
        word(23, state.Dirty);
        dword(32, state.TroubleBits, true);
        dword(36, state.StateBits, false);
        word(42, 1); // first address of its device
        copy(46, 46, 41); // label
        copy(33, 92, 4);  // device type
        reply[h + 98] = char(state.ResponseCurrent);
        reply[h + 99] = char(state.DailyRetries);
        reply[h + 100] = char(state.HourlyRetries);
        word(102, state.CoLifeTime);
        return reply;
    }

    int DatabaseVersion;
    // The state each configured device reports, by loop and device index (default: normal).
    std::map<std::pair<int, int>, TDeviceState> DeviceStates;
    // Replies to the actual device request (0x97) by loop and device index.
    std::map<std::pair<int, int>, QByteArray> ActualReplies;
    // First and last address of each category; missing categories are reported absent.
    std::map<int, std::pair<quint16, quint16>> Ranges;
    std::map<TKey, QByteArray> Blocks;
    std::map<int, std::set<int>> Present;
    std::vector<TRequest> Trace;

private:
    static int At(const QByteArray& p, int i) { return i < p.size() ? quint8(p[i]) : 0; }

    // Position of a configuration request within a run of requests of its command and
    // destination (0 for the first).
    int RunOf(const TRequest& request)
    {
        fRun = request.command == fLastCommand && request.dest == fLastDest ? fRun + 1 : 0;
        fLastCommand = request.command;
        fLastDest = request.dest;
        return fRun;
    }
    int fLastCommand = -1, fLastDest = -1, fRun = 0;

public:
    // The reply data to one request packet (length, tag, command, arguments); nothing for a
    // command the panel does not keep.
    std::optional<QByteArray> Answer(const QByteArray& packet)
    {
        const int command = At(packet, 3);
        TRequest request{command, At(packet, 4), At(packet, 5), (At(packet, 6) << 8) | At(packet, 7)};
        if (command != 0x83 && command != 0x84)
            fLastCommand = command; // ends a run
        switch (command) {
        case 0x83: {
            Trace.push_back(request);
            const QByteArray block = packet.mid(8);
            const int run = RunOf(request);
            // User key blocks all go to loop 0, device 0: the panel takes them in order.
            const TKey key{request.dest, request.dest == 5 ? run : request.loop, request.device};
            if (request.dest == 2 && request.loop > 0 && IsDeletionRecord(block))
                Blocks.erase(key);
            else
                Blocks[key] = block;
            return sim::Bytes({0x00});
        }
        case 0x84: {
            Trace.push_back(request);
            // IP receiver and user key reads carry no number: the n-th read of a run gets
            // account n or the n-th user key.
            const int run = RunOf(request);
            const TKey key = request.dest == 4 ? TKey{4, run + 1, 0}
                : request.dest == 5            ? TKey{5, run, 0}
                                               : TKey{request.dest, request.loop, request.device};
            const auto it = Blocks.find(key);
            if (it != Blocks.end())
                return it->second;
            // A block never written: the panel's own, of its full size.
            return QByteArray(FixedBlockSize(request.dest), '\0');
        }
        case 0x97: {
            request.loop = At(packet, 4);
            request.device = (At(packet, 5) << 8) | At(packet, 6);
            request.dest = 0;
            Trace.push_back(request);
            if (const auto it = ActualReplies.find({request.loop, request.device}); it != ActualReplies.end())
                return it->second;
            if (const auto it = Blocks.find({2, request.loop, request.device}); it != Blocks.end() && it->second.size() > 46)
                return ConfiguredDeviceReply(request.loop, request.device, it->second);
            // A found device of no known model at the index's address.
            QByteArray reply(126, '\0');
            reply[7] = char((request.device + 1) >> 8);
            reply[8] = char((request.device + 1) & 0xFF);
            return reply;
        }
        case 0x9C: {
            request.loop = At(packet, 4);
            request.dest = 0;
            Trace.push_back(request);
            return ValidDeviceList(request.loop);
        }
        case 0x9A: {
            QByteArray reply(kMappingErrorsReplySize, '\0');
            reply[0] = char(At(packet, 4));
            return reply;
        }
        case 0x9B: {
            // Each counter (8 bytes from byte 7) starts with its message number, big-endian.
            QByteArray reply(kMessageCountersReplySize, '\0');
            reply[0] = char(At(packet, 4));
            for (int k = 0; k < kMessageCountersPerReply; ++k)
                reply[8 + 8 * k] = char(At(packet, 5) + k);
            return reply;
        }
        case 0x9F: {
            request.dest = At(packet, 4);
            request.loop = 0;
            Trace.push_back(request);
            const auto it = Ranges.find(request.dest);
            const auto [first, last] = it != Ranges.end() ? it->second : std::pair<quint16, quint16>{0xFFFF, 0xFFFF};
            return sim::Bytes({0x00, first >> 8, first & 0xFF, last >> 8, last & 0xFF});
        }
        default:
            return std::nullopt;
        }
    }

private:
    // Size of the fixed block of a destination; 0 for the device records.
    static int FixedBlockSize(int dest)
    {
        switch (dest) {
        case 0: return TADXPanelBlocks::PanelSize;
        case 1: return TADXPanelBlocks::DACTSize;
        case 3: return TADXPanelBlocks::OPSize;
        case 4: return TADXPanelBlocks::OHSize;
        case 5: return TADXPanelBlocks::UserKeySize;
        default: return 0;
        }
    }

    QByteArray ValidDeviceList(int loop) const
    {
        const bool wide = DatabaseVersion >= 18;
        const int bitmapBytes = wide ? 41 : 32;
        QByteArray reply(wide ? 84 : 66, '\0');
        const auto set = [&reply](int bitmapStart, int index) {
            reply[bitmapStart + index / 8] = char(quint8(reply[bitmapStart + index / 8]) | (0x80 >> (index % 8)));
        };
        for (const int index : ConfiguredIndexes(loop))
            if (index < bitmapBytes * 8)
                set(1, index);
        if (const auto it = Present.find(loop); it != Present.end())
            for (const int index : it->second)
                if (index < bitmapBytes * 8)
                    set(2 + bitmapBytes, index);
        return reply;
    }
};

} // namespace zel::test
