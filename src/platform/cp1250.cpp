#include "platform/cp1250.h"
