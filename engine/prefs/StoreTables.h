#pragma once
// Tables of their own that a part of the run keeps in the store's file beside the saved keys
// (the local game-services profile). Their changes are written inside the frame's transaction,
// with the keys, so a crash never keeps the one without the other; a failed commit keeps both
// pending for the next one.
struct sqlite3;

namespace hf {

class StoreTables {
public:
    virtual ~StoreTables() = default;
    virtual bool HasChanges() const = 0;
    // Runs inside the frame's open transaction; throws store::SqlError to roll all of it back.
    virtual void WriteChanges(sqlite3* db) = 0;
    // The transaction holding the changes is committed.
    virtual void ChangesWritten() = 0;
};

}  // namespace hf
