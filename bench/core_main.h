// The shared entry point of the benchmarks of the session layer: a QCoreApplication for the objects that
// need one, then Google Benchmark as usual.
#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

inline int runCoreBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
