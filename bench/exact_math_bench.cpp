// What the rules' sin, cos and atan cost beside the C library's, in one run on the same
// arguments: the angles and quotients of play, and doubles anywhere up to 2^30. Throughput is
// many independent calls (what a step does); latency is each call waiting for the one before.
// Also prints how often the fast path left the decision to the accurate one.
//   cmake --build build --target exact_math_bench && build/bin/exact_math_bench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "match/exact_math.h"
#include "match/exact_math_paths.h"

namespace {

using Fn = double (*)(double);

double glibcSin(double x) { return std::sin(x); }
double glibcCos(double x) { return std::cos(x); }
double glibcAtan(double x) { return std::atan(x); }

struct Rng {  // splitmix64: the same arguments in every run
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
};

constexpr int kCount = 4096;

// The quotients the step takes the arctangent of (ball and figure corners), and the float32
// angles it stores from them: |atan q| and ||atan q| - 0.8|.
void playArguments(std::vector<double>& angles, std::vector<double>& quotients) {
    Rng rng{1};
    while (static_cast<int>(quotients.size()) < kCount) {
        const double ballLeft = static_cast<float>(rng.unit() * 933), ballTop = static_cast<float>(rng.unit() * 500);
        const double figureLeft = std::round(rng.unit() * 900), figureTop = 448;
        if (ballLeft == figureLeft) continue;
        const double q = (ballTop - figureTop) / (figureLeft - ballLeft);
        quotients.push_back(q);
        const double a = std::fabs(br::exactAtan(q));
        angles.push_back(static_cast<float>(quotients.size() % 2 ? a : std::fabs(a - 0.8)));
    }
}

// |x| log-uniform from 2^-30 to 2^30, either sign.
std::vector<double> wideArguments() {
    Rng rng{2};
    std::vector<double> out;
    for (int i = 0; i < kCount; ++i)
        out.push_back(std::exp2(rng.unit() * 60 - 30) * (rng.next() & 1 ? 1 : -1));
    return out;
}

volatile double sink;

// Nanoseconds a call, the median of several passes over the arguments.
double throughput(Fn f, const std::vector<double>& args) {
    std::vector<double> times;
    for (int pass = 0; pass < 15; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        double sum = 0;
        for (int rep = 0; rep < 20; ++rep)
            for (double x : args) sum += f(x);
        const auto end = std::chrono::steady_clock::now();
        sink = sum;
        times.push_back(std::chrono::duration<double, std::nano>(end - start).count() / (20.0 * args.size()));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

double latency(Fn f, const std::vector<double>& args) {
    std::vector<double> times;
    for (int pass = 0; pass < 15; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        double y = 0;
        for (int rep = 0; rep < 20; ++rep)
            for (double x : args) y = f(x + y * 0.0);  // the next argument waits for this result
        const auto end = std::chrono::steady_clock::now();
        sink = y;
        times.push_back(std::chrono::duration<double, std::nano>(end - start).count() / (20.0 * args.size()));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The share of arguments the fast path declines, in per cent.
double declined(bool (*fast)(double, double&), const std::vector<double>& args) {
    int count = 0;
    for (double x : args) {
        double y;
        if (!fast(x, y)) ++count;
    }
    return 100.0 * count / static_cast<double>(args.size());
}

void row(const char* name, Fn exact, Fn glibc, bool (*fast)(double, double&), const std::vector<double>& args) {
    throughput(exact, args);  // warm up: the tables into the cache, the clock up to speed
    throughput(glibc, args);
    const double te = throughput(exact, args), tg = throughput(glibc, args);
    const double le = latency(exact, args), lg = latency(glibc, args);
    std::printf("%-22s %8.1f %8.1f %6.2f x %8.1f %8.1f %6.2f x %8.2f %%\n", name, te, tg, te / tg, le, lg, le / lg,
                declined(fast, args));
}

}  // namespace

int main() {
    std::vector<double> angles, quotients;
    playArguments(angles, quotients);
    const std::vector<double> wide = wideArguments();
    std::printf("ns a call        throughput: exact    glibc  ratio    latency: exact  glibc  ratio   declined\n");
    namespace em = br::exact_math;
    row("sin, angles of play", br::exactSin, glibcSin, em::fastSin, angles);
    row("cos, angles of play", br::exactCos, glibcCos, em::fastCos, angles);
    row("atan, quotients of play", br::exactAtan, glibcAtan, em::fastAtan, quotients);
    row("sin, |x| to 2^30", br::exactSin, glibcSin, em::fastSin, wide);
    row("cos, |x| to 2^30", br::exactCos, glibcCos, em::fastCos, wide);
    row("atan, |x| 2^-30..2^30", br::exactAtan, glibcAtan, em::fastAtan, wide);
    return 0;
}
