#include "Sound.h"

#include "Canvas.h"  // Rng

#include <algorithm>
#include <cmath>

namespace qm::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

using Wave = std::vector<double>;

Wave silence(double seconds) { return Wave(static_cast<size_t>(seconds * kRate), 0.0); }

// RBJ biquad; enough for the band and low passes that shape noise here.
class Biquad {
  public:
    static Biquad lowpass(double f, double q) { return make(f, q, 0); }
    static Biquad highpass(double f, double q) { return make(f, q, 1); }
    static Biquad bandpass(double f, double q) { return make(f, q, 2); }
    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    static Biquad make(double f, double q, int kind) {
        Biquad b;
        double w = 2 * kPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        double a0 = 1 + a;
        if (kind == 0) {
            b.b0_ = (1 - c) / 2;
            b.b1_ = 1 - c;
            b.b2_ = (1 - c) / 2;
        } else if (kind == 1) {
            b.b0_ = (1 + c) / 2;
            b.b1_ = -(1 + c);
            b.b2_ = (1 + c) / 2;
        } else {
            b.b0_ = a;
            b.b1_ = 0;
            b.b2_ = -a;
        }
        b.a1_ = -2 * c;
        b.a2_ = 1 - a;
        b.b0_ /= a0;
        b.b1_ /= a0;
        b.b2_ /= a0;
        b.a1_ /= a0;
        b.a2_ /= a0;
        return b;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

size_t at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// A struck metal part: a few exponentially decaying partials plus a tick of noise.
void strike(Wave& w, double t0, double gain, const std::vector<std::pair<double, double>>& modes, Rng& rng,
            double noiseGain = 0.6, double noiseTau = 0.0015) {
    const size_t start = at(t0);
    Biquad hp = Biquad::highpass(1500, 0.7);
    for (size_t i = start; i < w.size(); ++i) {
        double t = static_cast<double>(i - start) / kRate;
        double v = 0;
        for (size_t k = 0; k < modes.size(); ++k) {
            auto [f, tau] = modes[k];
            if (t > tau * 9) continue;
            v += std::sin(2 * kPi * f * t + k) * std::exp(-t / tau) / (1.0 + 0.35 * k);
        }
        if (t < noiseTau * 8) v += noiseGain * hp(rng.normal()) * std::exp(-t / noiseTau);
        double attack = std::min(1.0, t / 0.0004);
        w[i] += gain * attack * v;
    }
}

// Filtered noise under an envelope given as a function of time from t0.
template <class Env>
void noiseBand(Wave& w, double t0, double t1, Biquad filter, double gain, Rng& rng, Env env) {
    for (size_t i = at(t0); i < std::min(w.size(), at(t1)); ++i) {
        double t = static_cast<double>(i) / kRate - t0;
        w[i] += gain * env(t) * filter(rng.normal());
    }
}

void fadeEdges(Wave& w, double in, double out) {
    const size_t n = w.size();
    const size_t fi = std::min(n, at(in)), fo = std::min(n, at(out));
    for (size_t i = 0; i < fi; ++i) w[i] *= static_cast<double>(i) / fi;
    for (size_t i = 0; i < fo; ++i) {
        double g = static_cast<double>(i) / fo;
        w[n - 1 - i] *= g * g;
    }
}

// Level of the loudest 100 ms, as RMS: what the ear takes for a short sound's
// loudness far better than the average over the whole file, which a long quiet
// tail pulls down and a short one leaves high.
double loudest100ms(const Wave& w) {
    const size_t win = at(0.1);
    double sum = 0, best = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        sum += w[i] * w[i];
        if (i >= win) sum -= w[i - win] * w[i - win];
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(win));
}

// Brings a sound to its level over its loudest 100 ms, rounding off the few
// peaks that would pass the ceiling instead of turning the whole sound down.
std::vector<float> master(Wave w, double loudestDb) {
    const double target = std::pow(10.0, loudestDb / 20.0);
    const double ceiling = std::pow(10.0, -1.5 / 20.0);
    const double knee = ceiling * 0.6;
    for (int pass = 0; pass < 6; ++pass) {
        double r = loudest100ms(w);
        if (r <= 0) break;
        double g = target / r;
        for (double& v : w) {
            double a = std::abs(v * g);
            if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
            v = std::copysign(a, v);
        }
    }
    std::vector<float> out(w.size());
    for (size_t i = 0; i < w.size(); ++i) out[i] = static_cast<float>(std::clamp(w[i], -ceiling, ceiling));
    return out;
}

Wave shotgun() {
    Rng rng(seedFor("shotgun"));
    Wave w = silence(0.62);
    // The crack: bright, very short.
    noiseBand(w, 0.0, 0.08, Biquad::highpass(1200, 0.7), 1.3, rng,
              [](double t) { return std::min(1.0, t / 0.0003) * std::exp(-t / 0.010); });
    // The body of the blast.
    noiseBand(w, 0.0, 0.40, Biquad::lowpass(1100, 0.8), 2.2, rng,
              [](double t) { return std::min(1.0, t / 0.0008) * std::exp(-t / 0.065); });
    // The thump felt in the chest: a falling low sine.
    {
        double phase = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double f = 42 + 110 * std::exp(-t / 0.025);
            phase += 2 * kPi * f / kRate;
            w[i] += 0.9 * std::min(1.0, t / 0.002) * std::exp(-t / 0.10) * std::sin(phase);
        }
    }
    // The field answering: a rumbling tail and two soft echoes off the tree line.
    {
        Biquad lp = Biquad::lowpass(380, 0.6);
        Biquad am = Biquad::lowpass(9, 0.7);
        for (size_t i = at(0.01); i < w.size(); ++i) {
            double t = static_cast<double>(i) / kRate - 0.01;
            double wobble = 1.0 + 6.0 * am(rng.normal());
            w[i] += 1.1 * std::min(1.0, t / 0.03) * std::exp(-t / 0.20) * wobble * lp(rng.normal());
        }
    }
    for (auto [delay, gain] : {std::pair{0.115, 0.22}, std::pair{0.245, 0.11}}) {
        noiseBand(w, delay, delay + 0.25, Biquad::lowpass(700, 0.7), gain * 2.0, rng,
                  [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / 0.05); });
    }
    fadeEdges(w, 0.0, 0.06);
    return w;
}

Wave click() {
    Rng rng(seedFor("click"));
    Wave w = silence(0.08);
    // The sear letting go, then the hammer landing on nothing.
    strike(w, 0.0005, 0.8, {{2950, 0.0035}, {4720, 0.0022}, {1730, 0.005}}, rng, 0.9, 0.0008);
    strike(w, 0.0285, 0.55, {{1240, 0.006}, {2310, 0.004}, {3560, 0.0025}}, rng, 0.5, 0.0008);
    fadeEdges(w, 0.0005, 0.012);
    return w;
}

Wave pumpReload() {
    Rng rng(seedFor("pump"));
    Wave w = silence(0.55);
    auto slide = [&](double t0, double t1, double f) {
        Biquad bp = Biquad::bandpass(f, 1.2);
        Biquad grit = Biquad::lowpass(60, 0.7);
        const double len = t1 - t0;
        // The grinding starts with the hand's pull and grows as the slide runs.
        noiseBand(w, t0, t1, bp, 0.55, rng, [&](double t) {
            double rise = smoothstep(0, 0.006, t) * (0.55 + 0.45 * t / len);
            return rise * (0.7 + 4.0 * std::abs(grit(rng.normal())));
        });
    };
    // The action unlocking under the hand: the sound's first sample, so the
    // player hears the pump the moment he loads.
    strike(w, 0.0, 0.45, {{2450, 0.004}, {3720, 0.0025}}, rng, 0.6, 0.0008);
    // Slide back: the fore-end runs rearward and slams on the receiver.
    slide(0.0, 0.095, 1900);
    strike(w, 0.095, 1.0, {{742, 0.026}, {1655, 0.016}, {2930, 0.010}, {4310, 0.006}, {168, 0.02}}, rng, 1.2, 0.002);
    // Slide forward: a little brighter, the bolt locking home.
    slide(0.165, 0.27, 2200);
    strike(w, 0.27, 1.15, {{815, 0.028}, {1810, 0.017}, {3120, 0.011}, {4620, 0.006}, {190, 0.022}}, rng, 1.3, 0.002);
    strike(w, 0.287, 0.30, {{2600, 0.006}, {3900, 0.004}}, rng, 0.3, 0.001);
    fadeEdges(w, 0.0005, 0.05);
    return w;
}

Wave cashRegister() {
    Rng rng(seedFor("cashreg"));
    // Long enough for the bell to ring out on its own before the closing fade.
    Wave w = silence(1.75);
    // The crank's ratchet, speeding up as the key goes down; its first tooth
    // is the sound's start.
    double t = 0.0015;
    for (int k = 0; k < 11; ++k) {
        double f = rng.range(2300, 3400);
        strike(w, t, 0.32 + 0.03 * k, {{f, 0.004}, {f * 1.57, 0.0025}}, rng, 0.7, 0.0009);
        t += 0.021 - 0.0009 * k;
    }
    // The bell.
    const double bell = 0.2165;
    {
        const std::pair<double, double> partials[] = {
            {1975.0, 0.32}, {1981.0, 0.29}, {4580.0, 0.15}, {8390.0, 0.06}, {10670.0, 0.04}};
        const double amps[] = {1.0, 0.7, 0.45, 0.22, 0.12};
        for (size_t i = at(bell); i < w.size(); ++i) {
            double tt = static_cast<double>(i) / kRate - bell;
            double v = 0;
            for (size_t k = 0; k < std::size(partials); ++k)
                v += amps[k] * std::sin(2 * kPi * partials[k].first * tt) * std::exp(-tt / partials[k].second);
            w[i] += 0.62 * std::min(1.0, tt / 0.0006) * v;
        }
        strike(w, bell, 0.25, {{3100, 0.002}}, rng, 0.8, 0.0007);
    }
    // The drawer rolling out on its runners, and stopping.
    {
        Biquad lp = Biquad::lowpass(520, 0.7);
        double phase = 0;
        for (size_t i = at(0.2415); i < at(0.4915); ++i) {
            double tt = static_cast<double>(i) / kRate - 0.2415;
            phase += 2 * kPi * 38 / kRate;  // the rollers' bumps
            double env = smoothstep(0, 0.05, tt) * (1 - smoothstep(0.18, 0.25, tt));
            w[i] += 0.75 * env * (0.65 + 0.35 * std::sin(phase)) * lp(rng.normal());
        }
    }
    strike(w, 0.4915, 1.0, {{112, 0.045}, {245, 0.025}, {690, 0.012}, {1420, 0.007}}, rng, 0.9, 0.003);
    // Coins settling in the tray.
    for (double c : {0.5265, 0.5565, 0.6035, 0.6595}) {
        double f = rng.range(5200, 7400);
        strike(w, c, 0.16, {{f, 0.02}, {f * 1.41, 0.012}}, rng, 0.2, 0.0005);
    }
    fadeEdges(w, 0.0005, 0.12);
    return w;
}

Wave siren() {
    Wave w = silence(1.8);
    double phase = 0;
    Biquad tone = Biquad::lowpass(3200, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Up quickly, hold the top, then the rotor is let go: the pitch sinks
        // and the wail dies away with it.
        double up = smoothstep(0.0, 0.62, t);
        double down = smoothstep(0.80, 1.6, t);
        double f = 560 + 640 * (up - down * 0.85);
        f *= 1.0 + 0.008 * std::sin(2 * kPi * 6.2 * t);
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int k = 1; k <= 7; ++k) v += std::sin(k * phase) / (k * (k > 1 ? 1.3 : 1.0));
        double dying = t < 0.95 ? 1.0 : std::exp(-(t - 0.95) / 0.17);
        w[i] = dying * tone(v);
    }
    fadeEdges(w, 0.002, 0.12);
    return w;
}

}  // namespace

std::vector<float> synthesise(std::string_view fileName) {
    // Levels by role, over each sound's loudest 100 ms: the shot and the
    // warden's siren stand out, the till and the pump sit under them, and the
    // empty gun's click is small.
    if (fileName == "shotgun2.wav") return master(shotgun(), -10.0);
    if (fileName == "siren.wav") return master(siren(), -12.0);
    if (fileName == "cashreg.wav") return master(cashRegister(), -17.0);
    if (fileName == "Pump Reload.wav") return master(pumpReload(), -17.0);
    if (fileName == "click.wav") return master(click(), -25.0);
    return {};
}

QByteArray encodeWav(const std::vector<float>& samples, int sampleRate) {
    QByteArray out;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](quint16 v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<quint32>(sampleRate));
    u32(static_cast<quint32>(sampleRate * 2));
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<quint16>(static_cast<qint16>(v)));
    }
    return out;
}

}  // namespace qm::gen
