#pragma once

// QtSql's InterBase driver starts every transaction with an empty parameter block,
// which Firebird reads as SNAPSHOT. Our connections must run READ COMMITTED and wait
// on locks, so the program provides isc_start_transaction itself (see the .c file):
// an empty block is replaced by ours, any explicit block passes unchanged.
namespace fbtransaccion {
// Referencing this keeps the replacement linked into every program.
void activar();
} // namespace fbtransaccion
