/*
 * Holds the single TestHooks instance through which every hook is called.
 */
#include "platform/test_hooks.h"

// Each member starts empty, so nothing runs until a test sets it.
TestHooks Hooks;
