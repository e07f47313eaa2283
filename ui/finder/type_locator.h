// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/text_request.h"

namespace gridmark {

// The "Type Locator" box of both windows: the prompt names the lengths, and
// the text is judged as the windows then read it.
TextRequest typeLocatorRequest();

} // namespace gridmark
