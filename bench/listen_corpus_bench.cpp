// How well the listener hears guitars it was not tuned on. scripts/listen_corpus.py writes
// the corpus (single notes from several sample sets and from synthesis, under a player's
// everyday conditions; chords; sounds that are no note); this feeds each stretch of it to a
// fresh listener as the microphone would, telling the listener of the app's own note where
// the stretch has one, and prints per sample set and condition how many notes were answered
// right (pitch class and octave), with octave errors, wrong and doubled answers, misses, the
// app's own note answered, false answers a minute from the negatives, chords answered, and
// the time from the pluck to the answer.
//
//   listen_corpus_bench DIR [SET]   DIR as written by the script, SET "test" (default), "tuning"
//                                   or "heldout"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "listen/pitch_listener.h"

namespace {

using gn::listen::HeardNote;
using gn::listen::PitchListener;
constexpr int kRate = PitchListener::kSampleRate;
constexpr std::int64_t kEarly = kRate / 20;  // an answer this far before the onset still belongs to it
constexpr int kNothing = -1;
constexpr int kChord = -2;

struct Stretch {
  std::string file, source, condition;
  std::int64_t start = 0, length = 0, onset = 0, appAt = -1;
  int expected = kNothing, appMidi = -1;
};

std::vector<Stretch> readManifest(const std::string& path) {
  std::ifstream in(path);
  std::vector<Stretch> out;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream row(line);
    Stretch s;
    std::string field;
    std::vector<std::string> f;
    while (std::getline(row, field, '\t')) f.push_back(field);
    if (f.size() != 9) continue;
    s.file = f[0];
    s.start = std::stoll(f[1]);
    s.length = std::stoll(f[2]);
    s.source = f[3];
    s.condition = f[4];
    s.expected = std::stoi(f[5]);
    s.onset = std::stoll(f[6]);
    s.appMidi = std::stoi(f[7]);
    s.appAt = std::stoll(f[8]);
    out.push_back(s);
  }
  return out;
}

std::vector<float> readSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(in.tellg()) / 2);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  std::vector<float> out(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0F;
  return out;
}

/// Feeds one stretch to a fresh listener; the app's note, where there is one, is told to the
/// listener as the app starts it.
std::vector<HeardNote> listen(const std::vector<float>& all, const Stretch& s) {
  static std::mutex setUp;  // aubio's FFT plans are not made safely on several threads at once
  std::unique_ptr<PitchListener> listener;
  {
    std::lock_guard lock(setUp);
    listener = std::make_unique<PitchListener>();
  }
  std::vector<HeardNote> heard;
  const float* begin = all.data() + s.start;
  constexpr std::int64_t kChunk = kRate / 24;  // a display frame's worth, as the app feeds it
  for (std::int64_t at = 0; at < s.length; at += kChunk) {
    if (s.appMidi >= 0 && s.appAt >= at && s.appAt < at + kChunk) listener->appNoteStarted(s.appMidi);
    const std::int64_t n = std::min(kChunk, s.length - at);
    listener->feed({begin + at, static_cast<std::size_t>(n)}, heard);
  }
  {
    std::lock_guard lock(setUp);
    listener.reset();
  }
  return heard;
}

std::string sampleSet(const std::string& source) {
  const std::string first = source.substr(0, source.find(' '));
  return first.rfind("karplus", 0) == 0 ? "karplus" : first;
}

struct Tally {
  int notes = 0, right = 0, octave = 0, wrong = 0, doubled = 0, missed = 0, ownAnswered = 0;
  std::vector<double> latencyMs;
  void add(const Tally& t) {
    notes += t.notes;
    right += t.right;
    octave += t.octave;
    wrong += t.wrong;
    doubled += t.doubled;
    missed += t.missed;
    ownAnswered += t.ownAnswered;
    latencyMs.insert(latencyMs.end(), t.latencyMs.begin(), t.latencyMs.end());
  }
  [[nodiscard]] double pct(int n) const { return notes > 0 ? 100.0 * n / notes : 0; }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(
      std::min(p * static_cast<double>(v.size()), static_cast<double>(v.size() - 1)))];
}

void score(const Stretch& s, const std::vector<HeardNote>& heard, Tally& t) {
  ++t.notes;
  bool first = true;
  for (const HeardNote& h : heard) {
    const std::int64_t at = h.answerSample;
    if (at < s.onset - kEarly) {
      // Before the note: the app's own note (or, ringing before it, a note of the player's).
      if (s.appMidi >= 0) ++t.ownAnswered;
      continue;
    }
    if (!first) {
      ++t.doubled;
      continue;
    }
    first = false;
    if (h.midi == s.expected) {
      ++t.right;
      t.latencyMs.push_back(1000.0 * static_cast<double>(at - s.onset) / kRate);
    } else if ((h.midi - s.expected) % 12 == 0) {
      ++t.octave;
    } else {
      ++t.wrong;
    }
  }
  if (first) ++t.missed;
}

const char* band(int midi) { return midi < 52 ? "E2-D#3" : midi < 64 ? "E3-D#4" : "E4-E6"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [test|tuning|heldout]\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/" + (argc > 2 ? argv[2] : "test");
  const std::vector<Stretch> stretches = readManifest(dir + "/manifest.tsv");
  if (stretches.empty()) {
    std::fprintf(stderr, "no corpus in %s (scripts/listen_corpus.py writes it)\n", dir.c_str());
    return 1;
  }
  std::map<std::string, std::vector<std::size_t>> byFile;
  for (std::size_t i = 0; i < stretches.size(); ++i) byFile[stretches[i].file].push_back(i);
  std::vector<std::string> files;
  for (const auto& [file, _] : byFile) files.push_back(file);

  std::vector<std::vector<HeardNote>> heard(stretches.size());
  const char* only = std::getenv("GN_LISTEN_ONLY");  // CONDITION|SOURCE|MIDI: that stretch alone
  const char* conditionsChosen = std::getenv("GN_LISTEN_CONDITIONS");  // only these conditions
  std::size_t next = 0;
  std::mutex taking;
  auto work = [&] {
    for (;;) {
      std::string file;
      {
        std::lock_guard lock(taking);
        if (next >= files.size()) return;
        file = files[next++];
      }
      const std::vector<float> samples = readSamples(dir + "/" + file);
      for (const std::size_t i : byFile[file]) {
        const Stretch& s = stretches[i];
        const bool chosen =
            only == nullptr || s.condition + "|" + s.source + "|" + std::to_string(s.expected) == only;
        if (chosen && (conditionsChosen == nullptr ||
                       std::string(conditionsChosen).find(s.condition) != std::string::npos))
          heard[i] = listen(samples, s);
      }
    }
  };
  const unsigned threads = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();

  std::map<std::string, std::map<std::string, Tally>> table;  // condition -> sample set -> tally
  std::map<std::string, Tally> bands, conditions;
  std::map<std::string, std::pair<int, int>> chords;        // sample set -> answered, played
  std::map<std::string, std::pair<int, double>> negatives;  // what -> answers, seconds
  std::vector<std::string> setOrder, conditionOrder;
  Tally notes;
  // GN_LISTEN_VERBOSE=CONDITION lists the stretches of that condition not answered right or
  // answered twice
  // (empty: of every condition; "negative": the answers the negatives gave; "chord": the
  // chords answered).
  const char* verbose = std::getenv("GN_LISTEN_VERBOSE");
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const Stretch& s = stretches[i];
    if (s.expected == kNothing) {
      if (verbose != nullptr && std::string(verbose) == "negative") {
        std::printf("  %s:", s.source.c_str());
        for (const HeardNote& h : heard[i])
          std::printf(" %d@%.2fs", h.midi, static_cast<double>(h.answerSample) / kRate);
        std::printf("\n");
      }
      auto& n = negatives[s.source];
      n.first += static_cast<int>(heard[i].size());
      n.second += static_cast<double>(s.length) / kRate;
      continue;
    }
    const std::string set = sampleSet(s.source);
    if (std::find(setOrder.begin(), setOrder.end(), set) == setOrder.end()) setOrder.push_back(set);
    if (s.expected == kChord) {
      if (verbose != nullptr && std::string(verbose) == "chord" && !heard[i].empty()) {
        std::printf("  chord | %s | at %lld:", s.source.c_str(), static_cast<long long>(s.start));
        for (const HeardNote& h : heard[i])
          std::printf(" %d@%+.0fms", h.midi, 1000.0 * static_cast<double>(h.answerSample - s.onset) / kRate);
        std::printf("\n");
      }
      auto& c = chords[set];
      c.second += 1;
      c.first += heard[i].empty() ? 0 : 1;
      continue;
    }
    if (std::find(conditionOrder.begin(), conditionOrder.end(), s.condition) == conditionOrder.end())
      conditionOrder.push_back(s.condition);
    Tally t;
    score(s, heard[i], t);
    if (verbose != nullptr && (t.right == 0 || t.doubled > 0) &&
        (std::string(verbose).empty() || s.condition == verbose)) {
      std::printf("  %s | %s | %d:", s.condition.c_str(), s.source.c_str(), s.expected);
      for (const HeardNote& h : heard[i])
        std::printf(" %d@%+.0fms", h.midi, 1000.0 * static_cast<double>(h.answerSample - s.onset) / kRate);
      std::printf("\n");
    }
    table[s.condition][set].add(t);
    conditions[s.condition].add(t);
    notes.add(t);
    if (s.condition == "clean") bands[band(s.expected)].add(t);
  }

  std::printf("Notes answered right (pitch and octave), %s set, per sample set and condition\n\n",
              argv[argc > 2 ? 2 : 1]);
  std::printf("| Condition |");
  for (const std::string& set : setOrder) std::printf(" %s |", set.c_str());
  std::printf(" all | octave / wrong / doubled | median / worst ms |\n|---|");
  for (std::size_t i = 0; i < setOrder.size(); ++i) std::printf("---|");
  std::printf("---|---|---|\n");
  for (const std::string& c : conditionOrder) {
    std::printf("| %s |", c.c_str());
    for (const std::string& set : setOrder) std::printf(" %.1f %% |", table[c][set].pct(table[c][set].right));
    const Tally& t = conditions[c];
    std::printf(" %.1f %% | %d / %d / %d |", t.pct(t.right), t.octave, t.wrong, t.doubled);
    std::printf(" %.0f / %.0f |\n", percentile(t.latencyMs, 0.5), percentile(t.latencyMs, 1.0));
  }
  std::printf("\nClean notes per string band:");
  for (const auto& [name, t] : bands) std::printf("  %s %.1f %% (%d)", name.c_str(), t.pct(t.right), t.notes);
  std::printf(
      "\nAll %d notes: right %.1f %%, octave errors %.2f %%, wrong %.2f %%, doubled %d, missed %d, "
      "the app's own note answered %d times; pluck to answer median %.0f ms, worst %.0f ms\n",
      notes.notes, notes.pct(notes.right), notes.pct(notes.octave), notes.pct(notes.wrong), notes.doubled,
      notes.missed, notes.ownAnswered, percentile(notes.latencyMs, 0.5), percentile(notes.latencyMs, 1.0));
  std::printf("Chords answered:");
  int chordsAnswered = 0, chordsPlayed = 0;
  for (const auto& [set, c] : chords) {
    std::printf("  %s %d/%d", set.c_str(), c.first, c.second);
    chordsAnswered += c.first;
    chordsPlayed += c.second;
  }
  std::printf("  (all %.1f %%)\nFalse answers a minute:",
              chordsPlayed ? 100.0 * chordsAnswered / chordsPlayed : 0);
  for (const auto& [what, n] : negatives) std::printf("  %s %.1f", what.c_str(), 60.0 * n.first / n.second);
  std::printf("\n");
  return 0;
}
