#include "search/ant.h"
