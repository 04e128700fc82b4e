#pragma once
// A whole file put in the place of another in one step. The new content goes to a temporary file
// beside the target, is checked, synced and renamed over it, so a failed or interrupted write never
// damages what was there. The target keeps its permissions; through a symbolic link, the file the
// link leads to is replaced. Temporary files are named ".~tavlen-NAME.XXXXXX" and locked while
// written: one that a killed writer left behind is removed by the next successful replacement of
// the same target. Plain POSIX, no Qt: the program and the PDF library share it.

#include <string>
#include <string_view>

class FileReplacement
{
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    ~FileReplacement() { discard(); }

    // Makes the temporary file, so that a folder that cannot be written is known before any content
    // is prepared: 0, or the errno value of what failed.
    int open(const std::string &path);
    // Puts `bytes` in the target's place: 0, or the errno value. The temporary file is gone after it.
    int commit(std::string_view bytes);
    // Removes the temporary file, if any; the target stays as it was.
    void discard();

private:
    std::string target_, temporary_;
    int fd_ = -1;
};

// Rewrites an existing file in place: for a file that must be saved in a folder where no temporary
// file can be made. Not atomic. 0, or the errno value.
int rewriteInPlace(const std::string &path, std::string_view bytes);
