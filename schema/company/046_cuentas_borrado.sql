/* What keeps an account in use from being deleted.

   - Movements: the voucher lines reference their account (COMPROBANTE_DETALLE ->
     CUENTAS and COMPROBANTE_DETALLE_NIIF -> CUENTAS_NIIF, in 060), so the database
     refuses deleting an account that has lines in its own book.
   - Subaccounts: a summary account is only a code prefix of its subaccounts, with
     no column to hang a foreign key on; the trigger below refuses deleting a
     local account while any longer code begins with it. The chart tools delete
     ranges of accounts one by one, subaccounts first, so they never meet it.

   The browse window deletes by code and shows the refusal through the error
   handler; the row stays. */
CREATE EXCEPTION CUENTA_CON_SUBCUENTAS 'La cuenta tiene subcuentas. Borre antes sus subcuentas.';

SET TERM ^ ;

CREATE TRIGGER CUENTAS_BORRADO FOR CUENTAS ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CUENTAS
                 WHERE CUEN_COD STARTING WITH OLD.CUEN_COD
                   AND CHAR_LENGTH(CUEN_COD) > CHAR_LENGTH(OLD.CUEN_COD))) THEN
        EXCEPTION CUENTA_CON_SUBCUENTAS
            'La cuenta ' || OLD.CUEN_COD || ' tiene subcuentas. Borre antes sus subcuentas.';
END^

SET TERM ; ^

GRANT USAGE ON EXCEPTION CUENTA_CON_SUBCUENTAS TO PUBLIC;
