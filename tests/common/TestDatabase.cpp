#include "TestDatabase.h"

#include <stdexcept>

#include "data/Database.h"
#include "data/RecordSource.h"
#include "data/Schema.h"

namespace velinor::test {

using namespace velinor::data;

TestDatabase::TestDatabase() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.filePath(QStringLiteral("velinor.mdb"));
    createDatabaseFile(path_);
}

void TestDatabase::append(const QString& table, const FieldValues& fields) {
    RecordSource source;
    source.setDatabase(path_);
    source.setRecordSource(table);
    source.Refresh();
    Recordset& rs = source.recordset();
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.Fields(name).setValue(value);
    rs.Update();
}

void TestDatabase::execute(const QString& sql) {
    Database::open(path_)->execute(sql.toStdString());
}

QString TestDatabase::value(const QString& sql) const {
    auto db = Database::open(path_);
    Statement statement = db->prepare(sql.toStdString());
    if (!statement.step()) return {};
    const std::string_view text = statement.columnText(0);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList TestDatabase::rows(const QString& query) const {
    RecordSource source;
    source.setDatabase(path_);
    source.setRecordSource(query);
    source.Refresh();
    Recordset& rs = source.recordset();
    QStringList out;
    for (int row = 0; row < rs.RecordCount(); ++row) {
        QStringList values;
        for (int c = 0; c < rs.fieldCount(); ++c) values << rs.valueAt(row, c).toText();
        out << values.join(u'|');
    }
    return out;
}

}  // namespace velinor::test
