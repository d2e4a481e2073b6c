/*
 * Sets, resets and reads a State; FX_REMOVE and FX_ADD decide which functions exist.
 */
#include "fixture.h"

void fill(State& state) {
    state.first = 1;
}
#ifndef FX_REMOVE
void clear(State& state) {
    state.first = 0;
}
#endif
#ifdef FX_ADD
int count(const State& state) {
    return state.first;
}
#endif
