#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "data/DatabaseAddress.h"
#include "data/Value.h"

namespace velinor::bench {

// A statement run through the engine's bare client library, every row
// stepped and every column read: the anchor the program's own reads are
// measured against. The file's connection registers only the program's
// collation and functions, without which its indexes and Like cannot be
// read, and keeps SQLite's default page cache; the server's is a plain libpq
// connection, its rows streamed one by one.
class RawEngine {
  public:
    virtual ~RawEngine() = default;
    static std::unique_ptr<RawEngine> open(const data::DatabaseAddress& address);

    // Runs `sql` with its numbered parameters; gives the rows read.
    virtual long long run(const std::string& sql, const std::vector<data::Value>& params) = 0;
};

}  // namespace velinor::bench
