/* What the company database does when a voucher is saved, changed or deleted:
   internal ids, the references of its lines, the advance of the prefix's number
   and the audit trail. The NIIF copy and the stored balances are in 081. */

/* Internal ids of vouchers and templates. A sequence lives outside transactions:
   an id handed out is never handed out again, even when the save that took it is
   rolled back. Id 0 is the unfinished voucher of voucher entry, never handed out. */
CREATE SEQUENCE GEN_COMPROBANTE_ID;
CREATE SEQUENCE GEN_PLANTILLA_ID;

/* A voucher's date must name a year and a period: months 01-12, 13 the
   adjustments period ("Ajustes") and 14 the closing ("Cierre"). The stored
   balances are kept by that year and period. */
ALTER TABLE COMPROBANTE_ENCABEZADO ADD CONSTRAINT CK_COMPROBANTE_FECHA
    CHECK (ENCO_FECHA SIMILAR TO '[0-9]{4}(0[1-9]|1[0-4])[0-9]{2}');

/* Cost centre and sub-centre of a line must exist as a pair (a line with either
   of them empty is not checked). A renamed centre carries its lines along. */
ALTER TABLE COMPROBANTE_DETALLE ADD CONSTRAINT FK_COMPROBANTE_DETALLE_CENTRO
    FOREIGN KEY (PROY_COD, CENT_COD) REFERENCES CENTROS (PROY_COD, CENT_COD) ON UPDATE CASCADE;
ALTER TABLE COMPROBANTE_DETALLE_NIIF ADD CONSTRAINT FK_COMPROBANTE_DETNIIF_CENTRO
    FOREIGN KEY (PROY_COD, CENT_COD) REFERENCES CENTROS (PROY_COD, CENT_COD) ON UPDATE CASCADE;

SET TERM ^ ;

/* New voucher id, taken just before a voucher's first save. The loop steps over
   ids already stored (rows brought from elsewhere with their own ids). */
CREATE PROCEDURE CAMBIE_ID_COMPROBA
RETURNS (ID INTEGER)
AS
BEGIN
    ID = NEXT VALUE FOR GEN_COMPROBANTE_ID;
    WHILE (ID = 0 OR EXISTS (SELECT 1 FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :ID)) DO
        ID = NEXT VALUE FOR GEN_COMPROBANTE_ID;
END^

/* New template id, the same way. */
CREATE PROCEDURE CAMBIE_ID_PLANTILLA
RETURNS (ID INTEGER)
AS
BEGIN
    ID = NEXT VALUE FOR GEN_PLANTILLA_ID;
    WHILE (ID = 0) DO
        ID = NEXT VALUE FOR GEN_PLANTILLA_ID;
END^

/* A cell emptied on screen may come as '' rather than NULL; both mean "none".
   Kept as NULL so the centre's foreign key and the balances by third party,
   centre and article see no value instead of a code made of blanks. */
CREATE TRIGGER COMPROBANTE_DETALLE_VACIOS FOR COMPROBANTE_DETALLE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (TRIM(NEW.TERC_NIT) = '') THEN NEW.TERC_NIT = NULL;
    IF (TRIM(NEW.PROY_COD) = '') THEN NEW.PROY_COD = NULL;
    IF (TRIM(NEW.CENT_COD) = '') THEN NEW.CENT_COD = NULL;
    IF (TRIM(NEW.ARTI_COD) = '') THEN NEW.ARTI_COD = NULL;
END^

CREATE TRIGGER COMPROBANTE_DETNIIF_VACIOS FOR COMPROBANTE_DETALLE_NIIF
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (TRIM(NEW.TERC_NIT) = '') THEN NEW.TERC_NIT = NULL;
    IF (TRIM(NEW.PROY_COD) = '') THEN NEW.PROY_COD = NULL;
    IF (TRIM(NEW.CENT_COD) = '') THEN NEW.CENT_COD = NULL;
    IF (TRIM(NEW.ARTI_COD) = '') THEN NEW.ARTI_COD = NULL;
END^

/* Moves PREF_NUMERO of a type and prefix past a number just stored: when the
   number (digits only) is at or past the counter, the counter becomes number + 1,
   six digits; a counter already further on stays. A number that is not digits
   (the quick-entry sheet stores numbers as typed) or is 999999 leaves it alone.
   Two users saving under one prefix at once update the same row: the second one
   waits for the first and, once the first has committed, reads the new counter
   and tries again instead of failing the save. */
CREATE PROCEDURE AVANCE_PREFIJO (TIPO CHAR(3), PREFIJO VARCHAR(4), NUMERO VARCHAR(6))
AS
    DECLARE n INTEGER;
    DECLARE intentos INTEGER = 0;
BEGIN
    IF (TRIM(COALESCE(:NUMERO, '')) NOT SIMILAR TO '[0-9]{1,6}') THEN
        EXIT;
    n = CAST(TRIM(:NUMERO) AS INTEGER);
    IF (n >= 999999) THEN
        EXIT;
    WHILE (1 = 1) DO
    BEGIN
        BEGIN
            UPDATE PREFIJOS_CONTA
               SET PREF_NUMERO = LPAD(CAST(:n + 1 AS VARCHAR(6)), 6, '0')
             WHERE TICO_COD = :TIPO AND PRCO_PREF = :PREFIJO
               AND CASE WHEN TRIM(PREF_NUMERO) SIMILAR TO '[0-9]{1,6}'
                        THEN CAST(TRIM(PREF_NUMERO) AS INTEGER) ELSE -1 END <= :n;
            LEAVE;
            WHEN GDSCODE deadlock, GDSCODE update_conflict, GDSCODE lock_conflict DO
            BEGIN
                intentos = intentos + 1;
                IF (intentos >= 10) THEN
                    EXCEPTION;
            END
        END
    END
END^

/* The trail of every stored voucher: one AUDITORIA row per insert ('I'), update
   ('U') and delete ('D') of its header, document type 1, the voucher's id, and
   the Firebird login that did it (each user logs in with its own code). */
CREATE TRIGGER COMPROBANTE_ENCABEZADO_REGISTRO FOR COMPROBANTE_ENCABEZADO
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
    DECLARE oper CHAR(1);
    DECLARE id INTEGER;
BEGIN
    IF (INSERTING) THEN
    BEGIN
        oper = 'I';
        id = NEW.ENCO_CONSEC;
        EXECUTE PROCEDURE AVANCE_PREFIJO(NEW.TICO_COD, NEW.PRCO_PREF, NEW.ENCO_NUMERO);
    END
    ELSE IF (UPDATING) THEN
    BEGIN
        oper = 'U';
        id = NEW.ENCO_CONSEC;
        IF (NEW.TICO_COD IS DISTINCT FROM OLD.TICO_COD
            OR NEW.PRCO_PREF IS DISTINCT FROM OLD.PRCO_PREF
            OR NEW.ENCO_NUMERO IS DISTINCT FROM OLD.ENCO_NUMERO) THEN
            EXECUTE PROCEDURE AVANCE_PREFIJO(NEW.TICO_COD, NEW.PRCO_PREF, NEW.ENCO_NUMERO);
    END
    ELSE
    BEGIN
        oper = 'D';
        id = OLD.ENCO_CONSEC;
    END
    INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_FECHA, AUDI_HORA, AUDI_USUARIO)
    VALUES (1, :id, :oper, CURRENT_DATE, CURRENT_TIME, SUBSTRING(CURRENT_USER FROM 1 FOR 10));
END^

SET TERM ; ^
