#include "ui/input.h"
