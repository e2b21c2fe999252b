/*
 * Passes analytics events to a database table through a buffer in memory. Each event joins the end
 * of _held, and WriteHeld then tries to append the whole buffer; whatever fails stays for the next
 * event or the destructor. If the table did not open, the buffer simply grows for the session.
 */
#include "engine/platform/SqliteAnalytics.h"

#include <chrono>
#include <cstdio>

namespace engine {
SqliteAnalytics::SqliteAnalytics(std::filesystem::path path, std::ostream& diagnostics)
    : _path(std::move(path)), _diagnostics(diagnostics), _sessionId(NewAnalyticsSessionId()) {
    if (_table.Open(_path)) return;
    _diagnostics << "analytics: cannot use " << _path << ": " << _table.Problem()
                 << "; events are kept in memory for this session only\n";
}

SqliteAnalytics::~SqliteAnalytics() {
    // A table that never opened was already reported by the constructor, so nothing more is said
    // here.
    if (!_held.empty() && _table.IsOpen() && !WriteHeld()) {
        _diagnostics << "analytics: " << _held.size() << " event(s) could not be written to "
                     << _path << " and are lost: " << _table.Problem() << "\n";
    }
}

std::vector<std::string> SqliteAnalytics::HeldAsJsonLines() const {
    std::vector<std::string> lines;
    for (const auto& record : _held) lines.push_back(AsJsonLine(record));
    return lines;
}

std::vector<std::string> SqliteAnalytics::ReadQueuedAsJsonLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    for (const auto& record : AnalyticsTable::ReadAll(path)) lines.push_back(AsJsonLine(record));
    return lines;
}

void SqliteAnalytics::Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                             const AnalyticsParams* params) {
    _held.push_back(MakeAnalyticsRecord(_sessionId, kind, name, level, params,
                                        std::chrono::system_clock::now()));
    // If three events in a row fail to write, only the first is reported. A fourth that succeeds
    // writes all four and lets a later failure be reported again.
    if (!_table.IsOpen() || WriteHeld() || _writeFailureReported) return;
    _writeFailureReported = true;
    _diagnostics << "analytics: could not write an event to " << _path << ": " << _table.Problem()
                 << "; it is kept in memory and written with the next one\n";
}

// Everything held goes in one transaction, so the file keeps the order events were sent in.
bool SqliteAnalytics::WriteHeld() {
    // The buffer is cleared only after Append succeeds, so a failure keeps the records for another
    // try.
    if (!_table.Append(_held)) return false;
    _held.clear();
    _writeFailureReported = false;
    return true;
}

}  // namespace engine
