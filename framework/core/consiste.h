#pragma once
// The whole validation and formatting library, for screens that use much of it.

#include "framework/core/consiste_error.h"    // IWYU pragma: export
#include "framework/core/consiste_grid.h"     // IWYU pragma: export
#include "framework/core/consiste_number.h"   // IWYU pragma: export
#include "framework/core/consiste_person.h"   // IWYU pragma: export
#include "framework/core/consiste_text.h"     // IWYU pragma: export
#include "framework/core/consiste_time.h"     // IWYU pragma: export
#include "framework/core/consiste_widgets.h"  // IWYU pragma: export
