/*
 * Shared helpers for the libFuzzer targets: a check macro that prints the failed condition with
 * its file and line to stderr and aborts, so the fuzzer keeps the input as a crash, and fuzzBytes,
 * which copies the raw input into a QByteArray.
 */
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A fuzz target's check: a property that failed is a crash the fuzzer keeps and reports.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
