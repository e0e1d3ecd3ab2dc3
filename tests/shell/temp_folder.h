// The shell tests' temporary folder is the common one.
#pragma once
#include "common/temp_folder.h"
