#pragma once
// The captions and hints of the editor's actions in English (US), by role.

struct RVActionText {
    const char *roleClass;
    const char *caption;
    const char *hint;
};

// The texts of a role; null when the language has none for it.
const RVActionText *englishText(const char *roleClass);
