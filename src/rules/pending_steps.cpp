// Rule steps not written yet.
#include "rules/rules.h"
