#include "search/antarium.h"
