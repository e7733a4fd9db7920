#include "StoredRows.h"

#include "SqlStatement.h"

std::vector<StoredRow> ReadStoredRows(SqlStatement& s, bool atEnd)
{
    const auto column = [&s](const char* name) { return s.columnIndex(QString::fromLatin1(name)); };
    const int cFileId = column("FileID"), cFlag = column("CatelogFlg"), cHint = column("CommentAsHint"),
              cParent = column("ParentID"), cName = column("DisplayName"), cPath = column("FilePath"),
              cRef = column("RefFile"), cComment = column("Comment"), cRank = column("Rank"),
              cHintText = column("Hint"), cPwd = column("Pwd");
    std::vector<StoredRow> rows;
    for (bool more = !atEnd; more; more = s.step()) {
        for (const int number : {cFileId, cParent, cFlag, cHint})
            if (!s.isInteger(number))
                throw BadTable("a number of row " + std::to_string(rows.size() + 1) + " is not a number");
        StoredRow r;
        r.fileId = s.integer(cFileId);
        r.parentId = s.integer(cParent);
        r.category = s.integer(cFlag) != 0;
        r.commentAsHint = s.integer(cHint) != 0;
        const long long rank = s.isInteger(cRank) ? s.integer(cRank) : 1;
        r.rank = rank >= 0 && rank <= 2 ? static_cast<int>(rank) : 1;
        r.displayName = s.text(cName);
        r.filePath = s.text(cPath);
        r.refFile = s.text(cRef);
        r.comment = s.text(cComment);
        r.hint = s.text(cHintText);
        r.pwd = s.text(cPwd);
        rows.push_back(std::move(r));
    }
    return rows;
}
