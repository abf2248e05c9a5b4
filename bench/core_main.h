// The shared entry point of the benchmarks of the session layer: a QCoreApplication for the objects that
// need one, then Google Benchmark as usual.
#pragma once

#include "bench/run_benchmarks.h"

#include <QCoreApplication>

inline int runCoreBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
