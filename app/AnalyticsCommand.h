#pragma once
// `hivestack analytics`: prints the analytics events queued in the stored-preferences file, one
// JSON line each, oldest first.

// 0 after printing (nothing for an empty queue); 1 when the file cannot be read, with one line on
// stderr saying why.
int RunAnalyticsCommand();
