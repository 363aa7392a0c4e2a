// 'snd ' from a WAV file, as a format 1 resource: one sampled-synthesizer modifier, one buffer command
// pointing at the sampled-sound header, then the header and the samples.
//   wav: sounds/drop.wav        # relative to the source file's folder
//   base_note: 60               # default 60 (middle C), the header's base frequency
// 8-bit mono gets a standard header. Everything else (16 bits, or two channels) gets an extended
// header; its samples are stored exactly as the WAV file holds them (16-bit little-endian), because
// the layer copies them unchanged into the WAVE image it plays.
#include "tools/rsrc/wav_file.h"
#include "tools/rsrc/writer_registry.h"

namespace {

constexpr unsigned kSampledSynth = 5;
constexpr std::uint32_t kInitMono = 0x80;
constexpr std::uint32_t kInitStereo = 0xC0;
constexpr unsigned kBufferCmdWithOffset = 0x8051;  // bufferCmd with the data-offset flag
constexpr std::uint8_t kStandardHeader = 0x00;
constexpr std::uint8_t kExtendedHeader = 0xFF;
// format (2) + modifier count (2) + one modifier (6) + command count (2) + one command (8)
constexpr std::uint32_t kHeaderOffset = 20;

// The 80-bit IEEE extended value of a positive integer, as the extended header's AIFF rate.
void AppendExtended(ByteWriter& out, std::uint32_t value) {
  int top = 31;
  while (top > 0 && !(value & (1u << top))) --top;
  out.U16(unsigned(16383 + top));
  const std::uint64_t mantissa = std::uint64_t(value) << (63 - top);
  out.U32(std::uint32_t(mantissa >> 32));
  out.U32(std::uint32_t(mantissa));
}

}  // namespace

Bytes WriteSound(Fields& fields, const WriterContext& ctx) {
  const YAML::Node wavNode = fields.Require("wav");
  const std::uint8_t baseNote = std::uint8_t(fields.IntegerOr("base_note", 0, 127, 60));
  std::string error;
  const std::optional<WavSound> wav = ParseWav(ctx.ReadInputFile(wavNode), error);
  if (!wav) ctx.Fail(wavNode, "unusable WAV file: " + error);

  ByteWriter out;
  out.U16(1);  // format 1
  out.U16(1);  // one modifier
  out.U16(kSampledSynth);
  out.U32(wav->channels == 2 ? kInitStereo : kInitMono);
  out.U16(1);  // one command
  out.U16(kBufferCmdWithOffset);
  out.U16(0);
  out.U32(kHeaderOffset);

  const std::uint32_t fixedRate = wav->sampleRate << 16;  // unsigned 16.16
  out.U32(0);                                             // sample pointer: the samples follow the header
  if (wav->channels == 1 && wav->bitsPerSample == 8) {
    out.U32(std::uint32_t(wav->samples.size()));
    out.U32(fixedRate);
    out.U32(0);  // loop start
    out.U32(0);  // loop end
    out.U8(kStandardHeader);
    out.U8(baseNote);
  } else {
    out.U32(wav->channels);
    out.U32(fixedRate);
    out.U32(0);
    out.U32(0);
    out.U8(kExtendedHeader);
    out.U8(baseNote);
    out.U32(wav->frames());
    AppendExtended(out, wav->sampleRate);
    out.U32(0);  // marker chunk
    out.U32(0);  // instrument chunks
    out.U32(0);  // AES recording
    out.U16(wav->bitsPerSample);
    out.Zeros(2 + 4 + 4 + 4);  // reserved
  }
  out.Append(wav->samples);
  return out.Take();
}
