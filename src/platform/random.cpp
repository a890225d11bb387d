#include "platform/random.h"
