// Writes the client's short sounds and its two music loops as WAV files (16-bit mono, 22.05
// kHz) into the folder given as the only argument. Everything is synthesised here, so the
// build ships no recorded audio. Deterministic: the same bytes on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

Samples Silence(double seconds) {
  return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A repeatable noise source (a linear congruential generator in [-1, 1]).
struct Noise {
  std::uint32_t state = 0x2545f491u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// Adds a tone at `start` seconds: a sine with a few soft overtones, a quick attack and an
// exponential decay.
void AddTone(Samples& out, double start, double length, double frequency, double volume,
             double decay, double overtones = 0.3) {
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (length - t) / 0.02);
    const double envelope = attack * release * std::exp(-t * decay);
    const double phase = kTau * frequency * t;
    const double wave = std::sin(phase) + overtones * 0.5 * std::sin(2 * phase) +
                        overtones * 0.25 * std::sin(3 * phase);
    out[first + i] += volume * envelope * wave;
  }
}

// Adds low-passed noise (a one-pole filter; `smooth` near 1 is darker).
void AddNoise(Samples& out, double start, double length, double volume, double decay,
              double smooth) {
  Noise noise;
  double low = 0.0;
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low = smooth * low + (1.0 - smooth) * noise.Next();
    out[first + i] += volume * std::exp(-t * decay) * low;
  }
}

double Note(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// A music loop: each bar one chord, played as a gentle arpeggio over a soft bass. The loop
// ends where it began, so it repeats without a seam.
Samples Music(const std::vector<std::vector<int>>& chords, double beat, double brightness) {
  const int beats_per_bar = 4;
  const int steps = 2;  // eighth notes
  Samples out = Silence(beat * beats_per_bar * static_cast<double>(chords.size()));
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const auto& chord = chords[bar];
    const double bar_start = beat * beats_per_bar * static_cast<double>(bar);
    AddTone(out, bar_start, beat * beats_per_bar, Note(chord[0] - 24), 0.22, 0.9, 0.15);
    for (int step = 0; step < beats_per_bar * steps; ++step) {
      const int pick[] = {0, 1, 2, 1, 3, 1, 2, 1};
      const int note =
          chord[static_cast<std::size_t>(pick[step]) % chord.size()] + (pick[step] == 3 ? 12 : 0);
      AddTone(out, bar_start + step * beat / steps, beat * 1.2, Note(note), 0.13, 3.5, brightness);
    }
  }
  return out;
}

void Write(const std::filesystem::path& path, const Samples& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0.0 ? 0.8 / peak : 0.0;
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (double s : samples) pcm.push_back(static_cast<std::int16_t>(std::lround(s * gain * 32767)));
  const auto data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::ofstream file(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  file.write("RIFF", 4);
  u32(36 + data_bytes);
  file.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  file.write("data", 4);
  u32(data_bytes);
  file.write(reinterpret_cast<const char*>(pcm.data()), data_bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  Samples click = Silence(0.05);
  AddNoise(click, 0.0, 0.02, 0.5, 300.0, 0.2);
  AddTone(click, 0.0, 0.05, 2100.0, 0.6, 120.0, 0.0);
  Write(folder / "click.wav", click);

  // A bone set down on the table: a short woody knock.
  Samples place = Silence(0.14);
  AddTone(place, 0.0, 0.14, 190.0, 0.9, 45.0, 0.6);
  AddTone(place, 0.0, 0.06, 1250.0, 0.35, 90.0, 0.0);
  AddNoise(place, 0.0, 0.03, 0.6, 160.0, 0.5);
  Write(folder / "bone_place.wav", place);

  // A bone slid out of the boneyard: soft rising friction.
  Samples draw = Silence(0.22);
  AddNoise(draw, 0.0, 0.22, 0.7, 9.0, 0.85);
  AddTone(draw, 0.16, 0.06, 900.0, 0.25, 60.0, 0.0);
  Write(folder / "bone_draw.wav", draw);

  // Points scored: a bright rising arpeggio.
  Samples score = Silence(0.55);
  const int arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) AddTone(score, i * 0.07, 0.4, Note(arpeggio[i]), 0.5, 7.0, 0.5);
  Write(folder / "score.wav", score);

  // The turn is running out: two short beeps.
  Samples alert = Silence(0.36);
  AddTone(alert, 0.0, 0.12, 880.0, 0.6, 4.0, 0.2);
  AddTone(alert, 0.2, 0.12, 880.0, 0.6, 4.0, 0.2);
  Write(folder / "timer_alert.wav", alert);

  // Semitones from A4 of each chord (root, third, fifth, octave).
  Write(folder / "music_lobby.wav",
        Music({{-9, -5, -2, 3}, {-12, -9, -5, 0}, {-16, -12, -9, -4}, {-14, -10, -7, -2}}, 0.5,
              0.25));
  Write(folder / "music_game.wav",
        Music({{-12, -9, -5, 0}, {-10, -7, -3, 2}, {-17, -14, -10, -5}, {-15, -12, -8, -3}}, 0.42,
              0.4));
  return 0;
}
