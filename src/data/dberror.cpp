/*
 * Keeps the driver text both as the std::runtime_error message and as QString, together with the
 * statement and native code.
 */
#include "data/dberror.h"

DbError::DbError(QString driverText, QString sql, QString nativeCode)
    : std::runtime_error(driverText.toStdString()), m_driverText(std::move(driverText)),
      m_sql(std::move(sql)), m_nativeCode(std::move(nativeCode))
{
}
