#pragma once
// Analytics for a desktop run: every event is queued in the table analytics_events of the
// stored-preferences file, through a connection of its own, and is on disk before its call
// returns. Each run has its own session id, so a reader can tell runs apart.
//
// Trouble with the file never reaches game code and loses no event of a running session:
// - A file that cannot be opened is reported in one line; the session's events are kept in
//   memory only.
// - A write that fails later (a lock held elsewhere, a full disk) is reported once; the event
//   stays in memory and is written with the next one, or when the sink closes.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsTable.h"
#include "engine/platform/Sdk.h"

namespace engine {

class SqliteAnalytics final : public RecordingAnalyticsSink {
public:
    explicit SqliteAnalytics(std::filesystem::path path, std::ostream& diagnostics = std::cerr);
    ~SqliteAnalytics() override;  // writes what is still held, then closes the file
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    // 16 hex digits, drawn at random when the sink is made.
    const std::string& SessionId() const { return _sessionId; }
    // False when this session keeps its events in memory only.
    bool IsPersistent() const { return _table.IsOpen(); }
    // This session's events that are not in the file yet, as JSON lines, oldest first.
    std::vector<std::string> HeldAsJsonLines() const;

    // Every event queued in the file at `path`, oldest first, one JSON line each (the format is
    // in AnalyticsRecord.h). A missing file holds none; a file that cannot be read throws
    // InputError naming it.
    static std::vector<std::string> ReadQueuedAsJsonLines(const std::filesystem::path& path);

private:
    void Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                const AnalyticsParams* params) override;
    bool WriteHeld();

    std::filesystem::path _path;
    std::ostream& _diagnostics;
    std::string _sessionId;
    AnalyticsTable _table;               // closed when the session keeps its events in memory
    std::vector<AnalyticsRecord> _held;  // sent, not yet in the file
    bool _writeFailureReported = false;  // since the last write that worked
};

}  // namespace engine
