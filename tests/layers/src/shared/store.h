#pragma once
// Planted: the shared types stand beside the kit and do not use it.
#include "ui/form.h"
#include "base/exception.h"
