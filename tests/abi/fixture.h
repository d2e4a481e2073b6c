// A tiny library whose interface each case of abi_check_cases.sh changes.
#pragma once
#define FX_EXPORT __attribute__((visibility("default")))

struct FX_EXPORT State {
    int first;
#ifdef FX_GROW
    int second;
#endif
};

FX_EXPORT void fill(State& state);
#ifndef FX_REMOVE
FX_EXPORT void clear(State& state);
#endif
#ifdef FX_ADD
FX_EXPORT int count(const State& state);
#endif
