#pragma once
// The file a document goes to. A temporary file is made beside it when the document begins, so a
// folder that cannot be written is known before anything is drawn; at the end the whole PDF is
// written there, checked, synced and renamed over the target in one step. Anything that fails leaves
// the target as it was. Through a symbolic link the file it names is replaced; an existing file keeps
// its permissions.

#include <string>
#include <string_view>

class PdfTarget
{
public:
    PdfTarget() = default;
    PdfTarget(const PdfTarget &) = delete;
    PdfTarget &operator=(const PdfTarget &) = delete;
    ~PdfTarget() { discard(); }

    // 0, or the errno value of what failed.
    int open(const std::string &path);
    // Puts `bytes` in the target's place: 0, or the errno value. The temporary file is gone after it.
    int commit(std::string_view bytes);
    // Removes the temporary file, if any.
    void discard();

private:
    std::string target_, temporary_;
    int fd_ = -1;
};
