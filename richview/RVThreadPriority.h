#pragma once
// Work handed to other threads (reading a file, freeing a document) can wait; the window's thread,
// which shares the processor with it, must not.

// Lowers the calling thread's priority below that of the thread that started it by `steps` of
// niceness (on Linux a thread's niceness is its own).
void standBehindTheWindow(int steps);
