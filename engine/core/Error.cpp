/*
 * Prints each reported error to the standard error stream and counts it for the whole process.
 */
#include "engine/core/Error.h"

#include <iostream>

namespace engine {

namespace {
int reportedErrors = 0;
}

void ReportError(const std::exception& error, const char* where) {
    ++reportedErrors;
    std::cerr << "error in " << where << ": " << error.what() << '\n';
}

int ReportedErrorCount() { return reportedErrors; }

}  // namespace engine
