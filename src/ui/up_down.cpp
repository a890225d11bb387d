#include "ui/up_down.h"
