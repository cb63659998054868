/*
 * Defines the one global TestHooks object, Hooks, that other files reach through its header.
 */
#include "shared/test_hooks.h"

TestHooks Hooks;
