/*
 * Decodes a WAV file through SDL in two stages: SDL_LoadWAV yields the raw bytes and their format,
 * then an SDL audio stream turns them into mono 32-bit floats at the wanted rate. Failures come
 * back as a WavError with a readable reason.
 */
#include "listen/wav_file.h"

#include <SDL.h>

#include <memory>

namespace gn::listen {
namespace {

bool acceptedFormat(SDL_AudioFormat format) { return format == AUDIO_S16LSB || format == AUDIO_F32LSB; }

}  // namespace

std::variant<WavSamples, WavError> readWav(const std::string& path, int rate) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    return WavError{"cannot read " + path + " as a WAV file (" + SDL_GetError() + ")"};
  }
  // SDL allocated this buffer, so SDL_FreeWAV has to release it, on the error returns below as
  // well.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, SDL_FreeWAV);
  if (!acceptedFormat(spec.format) || (spec.channels != 1 && spec.channels != 2) || spec.freq <= 0) {
    return WavError{path + ": only 16-bit PCM or 32-bit float WAV files, mono or stereo, can be heard"};
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate);
  if (stream == nullptr) return WavError{std::string("cannot convert ") + path + " (" + SDL_GetError() + ")"};
  const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter(stream,
                                                                                   SDL_FreeAudioStream);
  // The flush pushes out the tail that the resampler holds back; without it the last samples would
  // be missing.
  if (SDL_AudioStreamPut(stream, data, static_cast<int>(length)) != 0 || SDL_AudioStreamFlush(stream) != 0) {
    return WavError{std::string("cannot convert ") + path + " (" + SDL_GetError() + ")"};
  }
  WavSamples out;
  // The stream counts in bytes: 4000 available bytes make room for 1000 floats.
  out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
  const int got =
      SDL_AudioStreamGet(stream, out.samples.data(), static_cast<int>(out.samples.size() * sizeof(float)));
  out.samples.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
  return out;
}

}  // namespace gn::listen
