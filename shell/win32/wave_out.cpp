#include "shell/win32/wave_out.h"

#include <windows.h>
#include <mmsystem.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace br {
namespace {

uint32_t le32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
unsigned le16(const unsigned char* p) { return p[0] | (unsigned{p[1]} << 8); }

// The whole file, at most the largest sound we agree to read. False with the C library's
// reason.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    bytes.clear();
    unsigned char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0 &&
           bytes.size() <= static_cast<size_t>(kMaxSoundFileBytes))
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) why = "cannot read it";
    else if (bytes.size() > static_cast<size_t>(kMaxSoundFileBytes)) why = "too big";
    return why.empty();
}

std::string deviceError(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, text, MAXERRORLENGTH);
    char out[MAXERRORLENGTH * 3] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out[0] ? out : "error " + std::to_string(result);
}

}  // namespace

// The chunks are walked the way the Linux build checks them, so a file is refused, with
// the same reason, in every build.
std::string readWav(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& format,
                    size_t& dataAt, size_t& dataBytes) {
    const unsigned char* data = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    bool haveFormat = false;
    size_t at = 12;
    while (at < size) {
        if (at + 8 > size) return "truncated: a chunk header is cut off";
        const uint32_t length = le32(data + at + 4);
        const size_t there = size - (at + 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && !haveFormat) {
            if (there < 16) return "truncated: the format chunk is cut off";
            if (length < 16) return "damaged: a format chunk of " + std::to_string(length) + " bytes";
            const unsigned channels = le16(data + at + 10);
            const uint32_t rate = le32(data + at + 12);
            if (rate < 1000 || rate > 384000)
                return "sample rate " + std::to_string(rate) + " Hz out of range (1000 to 384000 Hz)";
            if (channels < 1 || channels > 8)
                return std::to_string(channels) + " channels out of range (1 to 8)";
            const size_t kept = std::min<size_t>(length, there);
            format.assign(data + at + 8, data + at + 8 + kept);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0 && haveFormat) {
            if (length > there)
                return "truncated: the sound data claims " + std::to_string(length) + " bytes, the file holds " +
                       std::to_string(there);
            if (length == 0) return "no sound data: the data chunk is empty";
            dataAt = at + 8;
            dataBytes = length;
            return {};
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
    if (at > size + 1) return "truncated: a chunk claims more bytes than the file holds";
    return haveFormat ? "no sound data: no data chunk after the format" : "no format chunk";
}

WaveOutAudio::WaveOutAudio(std::string dataDir) : files_(std::move(dataDir)), header_(std::make_unique<WAVEHDR>()) {}

void WaveOutAudio::openDevice() {
    if (deviceTried_) return;
    deviceTried_ = true;
    hasDevice_ = waveOutGetNumDevs() > 0;
    if (!hasDevice_) std::fprintf(stderr, "beachrally: no audio device; playing silently\n");
}

WaveOutAudio::~WaveOutAudio() { release(); }

bool WaveOutAudio::busy() {
    if (!device_) return false;
    if (!(header_->dwFlags & WHDR_DONE)) return true;
    release();
    return false;
}

void WaveOutAudio::stopAll() {
    if (device_) waveOutReset(device_);
    release();
}

void WaveOutAudio::release() {
    if (!device_) return;
    waveOutReset(device_);
    if (header_->dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, header_.get(), sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
    *header_ = WAVEHDR{};
    samples_.clear();
}

// EXTENSION: a sound that cannot be played is silence, as ever, and says once why.
void WaveOutAudio::reportOnce(const std::string& path, const std::string& why) {
    if (reported_.insert(path).second)
        std::fprintf(stderr, "beachrally: cannot play %s (%s); silent\n", path.c_str(), why.c_str());
}

void WaveOutAudio::start(std::string_view name) {
    if (const std::optional<std::string> path = files_.find(name)) playFile(*path);
}

void WaveOutAudio::playFile(const std::string& path) {
    if (!hasDevice_) return;
    release();
    std::vector<unsigned char> bytes;
    std::string why;
    if (!readFile(path, bytes, why)) return reportOnce(path, why);
    std::vector<unsigned char> chunk;
    size_t dataAt = 0, dataBytes = 0;
    why = readWav(bytes, chunk, dataAt, dataBytes);
    if (!why.empty()) return reportOnce(path, why);

    // A plain format chunk has no size field of its own; the device wants one.
    std::vector<unsigned char> format(std::max(chunk.size(), sizeof(WAVEFORMATEX)), 0);
    std::memcpy(format.data(), chunk.data(), chunk.size());
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(format.data());
    if (chunk.size() < sizeof(WAVEFORMATEX)) wave->cbSize = 0;
    const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, wave, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return reportOnce(path, "not playable: " + deviceError(opened));
    }
    samples_.assign(bytes.begin() + static_cast<ptrdiff_t>(dataAt),
                    bytes.begin() + static_cast<ptrdiff_t>(dataAt + dataBytes));
    header_->lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_->dwBufferLength = static_cast<DWORD>(samples_.size());
    if (waveOutPrepareHeader(device_, header_.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
        waveOutWrite(device_, header_.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        reportOnce(path, "not playable: the device refused the samples");
        release();
    }
}

}  // namespace br
