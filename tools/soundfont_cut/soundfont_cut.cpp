#include "soundfont_cut.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

// A SoundFont 2 file is a RIFF form "sfbk" of three lists: INFO (version, names, copyright),
// sdta (the 16-bit sample data "smpl", optionally the low bytes of 24-bit samples "sm24") and
// pdta, nine tables of fixed-size records: presets (phdr) own ranges of zones (pbag), each
// zone ranges of modulators (pmod) and generators (pgen); a preset zone's "instrument"
// generator names an instrument (inst), whose zones (ibag, imod, igen) name samples (shdr) by
// their "sampleID" generator. Each table ends with a terminal record that closes the last
// range. The cut keeps whole zones and copies every record as it was, renumbering only the
// indices that point into a table it has shortened.

namespace gn::soundfont {
namespace {

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

constexpr std::uint16_t kInstrumentGenerator = 41;
constexpr std::uint16_t kSampleIdGenerator = 53;
/// Zero samples the format asks for after each sample (interpolation reads past the end).
constexpr std::uint32_t kSampleGuard = 46;
constexpr std::uint16_t kRomSample = 0x8000;
constexpr std::uint16_t kLinkedTypes = 2 | 4 | 8;  // right, left and linked samples name a partner

std::uint16_t u16(View b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t u32(View b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v);
  put16(b, at + 2, v >> 16);
}
bool isId(View b, std::size_t at, std::string_view id) {
  return std::memcmp(b.data() + at, id.data(), 4) == 0;
}

struct Chunk {
  std::string id;
  View data;
};

/// The chunks of `body`, or false when one runs past its end.
bool readChunks(View body, std::vector<Chunk>& chunks) {
  std::size_t at = 0;
  while (at + 8 <= body.size()) {
    const std::uint32_t size = u32(body, at + 4);
    if (size > body.size() - at - 8) return false;
    chunks.push_back(
        {std::string(reinterpret_cast<const char*>(body.data() + at), 4), body.subspan(at + 8, size)});
    at += 8 + size + (size & 1);
  }
  return at >= body.size();
}

/// One pdta table: its records as they are in the file.
struct Table {
  View data;
  std::size_t recordSize = 0;
  std::size_t count() const { return data.size() / recordSize; }
  View record(std::size_t i) const { return data.subspan(i * recordSize, recordSize); }
};

struct Font {
  View info;  ///< the whole INFO list, header included, copied as it is
  View samples;
  View lowBytes;  ///< sm24, empty when the samples are 16-bit
  Table phdr{{}, 38}, pbag{{}, 4}, pmod{{}, 10}, pgen{{}, 4}, inst{{}, 22}, ibag{{}, 4}, imod{{}, 10},
      igen{{}, 4}, shdr{{}, 46};
  std::array<std::pair<std::string_view, Table*>, 9> tables() {
    return {{{"phdr", &phdr},
             {"pbag", &pbag},
             {"pmod", &pmod},
             {"pgen", &pgen},
             {"inst", &inst},
             {"ibag", &ibag},
             {"imod", &imod},
             {"igen", &igen},
             {"shdr", &shdr}}};
  }
};

std::string readFont(View file, Font& font) {
  if (file.size() < 12 || !isId(file, 0, "RIFF") || !isId(file, 8, "sfbk")) return "not a SoundFont 2 file";
  const std::uint32_t riffSize = u32(file, 4);
  if (riffSize < 4 || riffSize > file.size() - 8) return "the file is cut short";
  std::vector<Chunk> lists;
  if (!readChunks(file.subspan(12, riffSize - 4), lists)) return "the file is cut short";
  bool havePdta = false;
  for (std::size_t i = 0, at = 12; i < lists.size(); ++i) {
    const Chunk& list = lists[i];
    const std::size_t whole = 8 + list.data.size();
    if (list.id == "LIST" && list.data.size() >= 4) {
      std::vector<Chunk> parts;
      if (!readChunks(list.data.subspan(4), parts)) return "the file is cut short";
      const View type = list.data.first(4);
      if (isId(type, 0, "INFO")) {
        font.info = file.subspan(at, whole);
        for (const Chunk& c : parts) {
          if (c.id == "ifil" && (c.data.size() < 4 || u16(c.data, 0) != 2)) return "not a SoundFont 2 file";
        }
      } else if (isId(type, 0, "sdta")) {
        for (const Chunk& c : parts) {
          if (c.id == "smpl") font.samples = c.data;
          if (c.id == "sm24") font.lowBytes = c.data;
        }
      } else if (isId(type, 0, "pdta")) {
        havePdta = true;
        for (const Chunk& c : parts) {
          for (const auto& [name, table] : font.tables()) {
            if (c.id == name) table->data = c.data;
          }
        }
      }
    }
    at += whole + (list.data.size() & 1);
  }
  if (font.info.empty() || !havePdta) return "not a SoundFont 2 file";
  for (const auto& [name, t] : font.tables()) {
    if (t->data.size() % t->recordSize != 0 || t->count() < 1)
      return "a table of presets or samples is damaged";
  }
  if (!font.lowBytes.empty() && font.lowBytes.size() < font.samples.size() / 2)
    return "the 24-bit samples are cut short";
  return "";
}

/// The zones [first, last) of record `i` of `owners`, whose field at `offset` starts its range in
/// `zones`; false when the range is out of order or out of the table.
bool zoneRange(const Table& owners, std::size_t i, std::size_t offset, const Table& zones, std::size_t& first,
               std::size_t& last) {
  first = u16(owners.record(i), offset);
  last = u16(owners.record(i + 1), offset);
  return first <= last && last < zones.count();
}

/// One level of the font (presets or instruments): the records kept and their zones, the
/// zones' generators and modulators, with the generator `link` pointing into the next level
/// renumbered through `renumber`.
struct Level {
  const Table& owners;
  std::size_t bagOffset;  ///< where an owner's record holds its first zone
  const Table& bags;
  const Table& mods;
  const Table& gens;
  std::uint16_t link;
};

/// The records of the next level that the kept `owners` of `level` name; false when a range
/// or a link is out of its table.
bool linkedRecords(const Level& level, const std::set<std::size_t>& owners, std::size_t linkCount,
                   std::set<std::size_t>& linked) {
  for (std::size_t owner : owners) {
    std::size_t first = 0, last = 0;
    if (!zoneRange(level.owners, owner, level.bagOffset, level.bags, first, last)) return false;
    for (std::size_t bag = first; bag < last; ++bag) {
      std::size_t gen = 0, genEnd = 0, mod = 0, modEnd = 0;
      if (!zoneRange(level.bags, bag, 0, level.gens, gen, genEnd) ||
          !zoneRange(level.bags, bag, 2, level.mods, mod, modEnd)) {
        return false;
      }
      for (; gen < genEnd; ++gen) {
        const View g = level.gens.record(gen);
        if (u16(g, 0) != level.link) continue;
        if (u16(g, 2) >= linkCount) return false;
        linked.insert(u16(g, 2));
      }
    }
  }
  return true;
}

/// The tables of one level with only the kept owners, generators that link renumbered.
struct LevelTables {
  Bytes owners, bags, mods, gens;
};

void append(Bytes& out, View record) { out.insert(out.end(), record.begin(), record.end()); }

LevelTables cutLevel(const Level& level, const std::set<std::size_t>& owners,
                     const std::map<std::size_t, std::size_t>& renumber) {
  LevelTables t;
  auto closeBag = [&](Bytes& bags) {
    const std::size_t at = bags.size();
    bags.resize(at + 4);
    put16(bags, at, static_cast<std::uint32_t>(t.gens.size() / 4));
    put16(bags, at + 2, static_cast<std::uint32_t>(t.mods.size() / 10));
  };
  auto ownerRecord = [&](std::size_t i) {
    const std::size_t at = t.owners.size();
    append(t.owners, level.owners.record(i));
    put16(t.owners, at + level.bagOffset, static_cast<std::uint32_t>(t.bags.size() / 4));
  };
  for (std::size_t owner : owners) {
    ownerRecord(owner);
    const std::size_t first = u16(level.owners.record(owner), level.bagOffset);
    const std::size_t last = u16(level.owners.record(owner + 1), level.bagOffset);
    for (std::size_t bag = first; bag < last; ++bag) {
      closeBag(t.bags);
      for (std::size_t m = u16(level.bags.record(bag), 2); m < u16(level.bags.record(bag + 1), 2); ++m) {
        append(t.mods, level.mods.record(m));
      }
      for (std::size_t g = u16(level.bags.record(bag), 0); g < u16(level.bags.record(bag + 1), 0); ++g) {
        const std::size_t at = t.gens.size();
        append(t.gens, level.gens.record(g));
        if (u16(level.gens.record(g), 0) == level.link) {
          put16(t.gens, at + 2, static_cast<std::uint32_t>(renumber.at(u16(level.gens.record(g), 2))));
        }
      }
    }
  }
  ownerRecord(level.owners.count() - 1);  // the terminal record closes the last range
  closeBag(t.bags);
  t.mods.resize(t.mods.size() + 10, 0);
  t.gens.resize(t.gens.size() + 4, 0);
  return t;
}

std::map<std::size_t, std::size_t> numbering(const std::set<std::size_t>& kept) {
  std::map<std::size_t, std::size_t> renumber;
  for (std::size_t old : kept) renumber.emplace(old, renumber.size());
  return renumber;
}

void appendChunk(Bytes& out, std::string_view id, const Bytes& data) {
  out.insert(out.end(), id.begin(), id.end());
  const std::size_t at = out.size();
  out.resize(at + 4);
  put32(out, at, static_cast<std::uint32_t>(data.size()));
  append(out, data);
  if (data.size() & 1) out.push_back(0);
}

Bytes list(std::string_view type, const std::vector<std::pair<std::string_view, const Bytes*>>& chunks) {
  Bytes body(type.begin(), type.end());
  for (const auto& [id, data] : chunks) appendChunk(body, id, *data);
  return body;
}

}  // namespace

bool parsePresetId(const std::string& text, PresetId& preset) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  auto number = [](std::string_view digits, int& value) {
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return !digits.empty() && error == std::errc() && stop == end && value >= 0 && value <= 0xFFFF;
  };
  const std::string_view all(text);
  return number(all.substr(0, colon), preset.bank) && number(all.substr(colon + 1), preset.program);
}

CutResult cutSoundFont(View file, std::span<const PresetId> presets) {
  Font font;
  if (std::string why = readFont(file, font); !why.empty()) return {{}, why};
  const std::size_t sampleCount = font.samples.size() / 2;

  std::set<std::size_t> keptPresets;
  for (const PresetId& wanted : presets) {
    bool found = false;
    for (std::size_t i = 0; i + 1 < font.phdr.count(); ++i) {
      const View p = font.phdr.record(i);
      if (u16(p, 20) == wanted.program && u16(p, 22) == wanted.bank) {
        keptPresets.insert(i);
        found = true;
      }
    }
    if (!found) {
      return {{},
              "no preset " + std::to_string(wanted.bank) + ":" + std::to_string(wanted.program) +
                  " in the SoundFont"};
    }
  }

  const Level presetLevel{font.phdr, 24, font.pbag, font.pmod, font.pgen, kInstrumentGenerator};
  const Level instrumentLevel{font.inst, 20, font.ibag, font.imod, font.igen, kSampleIdGenerator};
  std::set<std::size_t> keptInstruments, keptSamples;
  const std::string damaged = "a table of presets or samples is damaged";
  if (!linkedRecords(presetLevel, keptPresets, font.inst.count() - 1, keptInstruments) ||
      !linkedRecords(instrumentLevel, keptInstruments, font.shdr.count() - 1, keptSamples)) {
    return {{}, damaged};
  }
  // The other half of every stereo pair plays along.
  for (std::vector<std::size_t> todo(keptSamples.begin(), keptSamples.end()); !todo.empty();) {
    const View s = font.shdr.record(todo.back());
    todo.pop_back();
    const std::uint16_t type = u16(s, 44);
    if (type & kRomSample) return {{}, "the SoundFont plays samples from ROM"};
    if ((type & kLinkedTypes) == 0) continue;
    const std::size_t partner = u16(s, 42);
    if (partner + 1 >= font.shdr.count()) return {{}, damaged};
    if (keptSamples.insert(partner).second) todo.push_back(partner);
  }

  const auto instrumentNumbers = numbering(keptInstruments);
  const auto sampleNumbers = numbering(keptSamples);
  const LevelTables p = cutLevel(presetLevel, keptPresets, instrumentNumbers);
  const LevelTables i = cutLevel(instrumentLevel, keptInstruments, sampleNumbers);

  // Each kept sample's data (with the guard after it, as it was in the file) moves to the new
  // sample data; its start, end and loop points move with it.
  Bytes samples, lowBytes, headers;
  for (std::size_t old : keptSamples) {
    const View s = font.shdr.record(old);
    const std::uint32_t start = u32(s, 20), end = u32(s, 24), loopStart = u32(s, 28), loopEnd = u32(s, 32);
    if (start > end || end > sampleCount || loopStart < start || loopStart > loopEnd ||
        loopEnd > end + kSampleGuard) {
      return {{}, damaged};
    }
    const std::uint32_t copied =
        std::min<std::uint32_t>(end + kSampleGuard, static_cast<std::uint32_t>(sampleCount));
    const std::uint32_t newStart = static_cast<std::uint32_t>(samples.size() / 2);
    samples.insert(samples.end(), font.samples.begin() + 2 * start, font.samples.begin() + 2 * copied);
    samples.resize(samples.size() + 2 * (end + kSampleGuard - copied), 0);
    if (!font.lowBytes.empty()) {
      lowBytes.insert(lowBytes.end(), font.lowBytes.begin() + start, font.lowBytes.begin() + copied);
      lowBytes.resize(lowBytes.size() + (end + kSampleGuard - copied), 0);
    }
    const std::size_t at = headers.size();
    append(headers, s);
    put32(headers, at + 20, newStart);
    put32(headers, at + 24, newStart + (end - start));
    put32(headers, at + 28, newStart + (loopStart - start));
    put32(headers, at + 32, newStart + (loopEnd - start));
    if (u16(s, 44) & kLinkedTypes)
      put16(headers, at + 42, static_cast<std::uint32_t>(sampleNumbers.at(u16(s, 42))));
  }
  append(headers, font.shdr.record(font.shdr.count() - 1));

  std::vector<std::pair<std::string_view, const Bytes*>> sampleChunks{{"smpl", &samples}};
  if (!font.lowBytes.empty()) sampleChunks.emplace_back("sm24", &lowBytes);
  const Bytes sdta = list("sdta", sampleChunks);
  const Bytes pdta = list("pdta", {{"phdr", &p.owners},
                                   {"pbag", &p.bags},
                                   {"pmod", &p.mods},
                                   {"pgen", &p.gens},
                                   {"inst", &i.owners},
                                   {"ibag", &i.bags},
                                   {"imod", &i.mods},
                                   {"igen", &i.gens},
                                   {"shdr", &headers}});
  Bytes body{'s', 'f', 'b', 'k'};
  append(body, font.info);
  if (font.info.size() & 1) body.push_back(0);
  appendChunk(body, "LIST", sdta);
  appendChunk(body, "LIST", pdta);
  CutResult result;
  appendChunk(result.bytes, "RIFF", body);
  return result;
}

}  // namespace gn::soundfont
