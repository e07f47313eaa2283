// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/finder/type_locator.h"

#include "ui/locator_text/locator_text.h"

namespace gridmark {

TextRequest typeLocatorRequest()
{
    return {QStringLiteral("Type Locator"), typedLocatorPrompt(), [](const QString &text) {
                const TypedLocatorCheck typed = checkTypedLocator(text);
                return TextCheck{typed.acceptable, typed.reason};
            }};
}

} // namespace gridmark
