/* Account structure: one row per level of the account code. ESTR_DIGITOS is the
   whole length of a code at that level (class 1, group 2, account 4, ...), so the
   length of a code alone tells its level. ESTR_AFECTABLE marks the levels whose
   accounts may take movements: the first level so marked is the lowest postable
   level, and accounts of the levels above it (less detail) never take movements. */
CREATE TABLE ESTRUCTURA (
    ESTR_NIVEL      INTEGER NOT NULL,
    ESTR_DIGITOS    INTEGER NOT NULL,
    ESTR_AFECTABLE  CHAR(1) DEFAULT 'S' NOT NULL,
    CONSTRAINT PK_ESTRUCTURA PRIMARY KEY (ESTR_NIVEL),
    CONSTRAINT UQ_ESTRUCTURA_DIGITOS UNIQUE (ESTR_DIGITOS),
    CONSTRAINT CK_ESTRUCTURA_NIVEL CHECK (ESTR_NIVEL > 0),
    CONSTRAINT CK_ESTRUCTURA_DIGITOS CHECK (ESTR_DIGITOS BETWEEN 1 AND 20),
    CONSTRAINT CK_ESTRUCTURA_AFECTABLE CHECK (ESTR_AFECTABLE IN ('S', 'N'))
);

/* Local chart of accounts (Dec. 2649). A subaccount's code begins with its
   parent's code. The detail flags say what a movement line of the account must
   carry; CUEN_PORC is a percentage (3.5 means 3,5 %). */
CREATE TABLE CUENTAS (
    CUEN_COD           VARCHAR(20) NOT NULL,
    CUEN_NOM           VARCHAR(60) NOT NULL,
    CUEN_TERCERO       CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_CENTRO        CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_RETENCION     CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_CTAJUSTE      VARCHAR(20),
    CUEN_CTACORRECION  VARCHAR(20),
    CUEN_BASEMIN       NUMERIC(15,2) DEFAULT 0,
    CUEN_PORC          NUMERIC(15,4) DEFAULT 0,
    CUEN_AJUSDB        CHAR(1),
    CUEN_TIPO          CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_ACTIVA        CHAR(1) DEFAULT 'S' NOT NULL,
    CUEN_AFECTABLE     CHAR(1) DEFAULT 'S' NOT NULL,
    CUEN_EQNIIF        VARCHAR(20),
    CONSTRAINT PK_CUENTAS PRIMARY KEY (CUEN_COD),
    CONSTRAINT CK_CUENTAS_TERCERO CHECK (CUEN_TERCERO IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_CENTRO CHECK (CUEN_CENTRO IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_RETENCION CHECK (CUEN_RETENCION IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_TIPO CHECK (CUEN_TIPO IN ('N', 'I', 'A', 'C')),
    CONSTRAINT CK_CUENTAS_ACTIVA CHECK (CUEN_ACTIVA IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_AFECTABLE CHECK (CUEN_AFECTABLE IN ('S', 'N'))
);

/* NIIF chart: the same meanings, a longer name, and no adjustment, correction or
   equivalence columns. */
CREATE TABLE CUENTAS_NIIF (
    CUEN_COD        VARCHAR(20) NOT NULL,
    CUEN_NOM        VARCHAR(140) NOT NULL,
    CUEN_TERCERO    CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_CENTRO     CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_RETENCION  CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_BASEMIN    NUMERIC(15,2) DEFAULT 0,
    CUEN_PORC       NUMERIC(15,4) DEFAULT 0,
    CUEN_TIPO       CHAR(1) DEFAULT 'N' NOT NULL,
    CUEN_ACTIVA     CHAR(1) DEFAULT 'S' NOT NULL,
    CUEN_AFECTABLE  CHAR(1) DEFAULT 'S' NOT NULL,
    CONSTRAINT PK_CUENTAS_NIIF PRIMARY KEY (CUEN_COD),
    CONSTRAINT CK_CUENTAS_NIIF_TERCERO CHECK (CUEN_TERCERO IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_NIIF_CENTRO CHECK (CUEN_CENTRO IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_NIIF_RETENCION CHECK (CUEN_RETENCION IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_NIIF_TIPO CHECK (CUEN_TIPO IN ('N', 'I', 'A', 'C')),
    CONSTRAINT CK_CUENTAS_NIIF_ACTIVA CHECK (CUEN_ACTIVA IN ('S', 'N')),
    CONSTRAINT CK_CUENTAS_NIIF_AFECTABLE CHECK (CUEN_AFECTABLE IN ('S', 'N'))
);

SET TERM ^ ;

/* The account windows leave CUEN_ACTIVA and CUEN_AFECTABLE empty (they may send
   NULL or blank), and the browse windows list only active accounts: a new account
   comes out active and postable. The chart tools switch these triggers off around
   their own saves, so they hold nothing else. */
CREATE TRIGGER CUENTAS_BI FOR CUENTAS ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (TRIM(COALESCE(NEW.CUEN_ACTIVA, '')) = '') THEN
        NEW.CUEN_ACTIVA = 'S';
    IF (TRIM(COALESCE(NEW.CUEN_AFECTABLE, '')) = '') THEN
        NEW.CUEN_AFECTABLE = 'S';
END^

/* An edit that empties either flag keeps what the account had. */
CREATE TRIGGER CUENTAS_BU FOR CUENTAS ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (TRIM(COALESCE(NEW.CUEN_ACTIVA, '')) = '') THEN
        NEW.CUEN_ACTIVA = COALESCE(OLD.CUEN_ACTIVA, 'S');
    IF (TRIM(COALESCE(NEW.CUEN_AFECTABLE, '')) = '') THEN
        NEW.CUEN_AFECTABLE = COALESCE(OLD.CUEN_AFECTABLE, 'S');
END^

CREATE TRIGGER CUENTAS_NIIF_BI FOR CUENTAS_NIIF ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (TRIM(COALESCE(NEW.CUEN_ACTIVA, '')) = '') THEN
        NEW.CUEN_ACTIVA = 'S';
    IF (TRIM(COALESCE(NEW.CUEN_AFECTABLE, '')) = '') THEN
        NEW.CUEN_AFECTABLE = 'S';
END^

CREATE TRIGGER CUENTAS_NIIF_BU FOR CUENTAS_NIIF ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (TRIM(COALESCE(NEW.CUEN_ACTIVA, '')) = '') THEN
        NEW.CUEN_ACTIVA = COALESCE(OLD.CUEN_ACTIVA, 'S');
    IF (TRIM(COALESCE(NEW.CUEN_AFECTABLE, '')) = '') THEN
        NEW.CUEN_AFECTABLE = COALESCE(OLD.CUEN_AFECTABLE, 'S');
END^

/* Whether a local account may take movements. ERROR: 0 it may; 1 no such account;
   2 the code's length fits no level of ESTRUCTURA; 3 the account's level has less
   detail than the lowest postable level; 4 the account has subaccounts. The length
   is checked first: a code of no level is not worth offering to create. The input
   is wider than any code so that an over-long code gets an answer, not a refusal;
   the length is compared too so that trailing blanks are not taken for the code. */
CREATE PROCEDURE VALIDE_CUENTA_C (CUENTA VARCHAR(100))
RETURNS (ERROR INTEGER)
AS
    DECLARE VARIABLE largo INTEGER;
    DECLARE VARIABLE nivel INTEGER;
    DECLARE VARIABLE minimo INTEGER;
BEGIN
    largo = CHAR_LENGTH(COALESCE(:CUENTA, ''));
    SELECT ESTR_NIVEL FROM ESTRUCTURA WHERE ESTR_DIGITOS = :largo INTO :nivel;
    IF (nivel IS NULL) THEN
        ERROR = 2;
    ELSE IF (NOT EXISTS (SELECT 1 FROM CUENTAS
                          WHERE CUEN_COD = :CUENTA AND CHAR_LENGTH(CUEN_COD) = :largo)) THEN
        ERROR = 1;
    ELSE
    BEGIN
        /* The first level marked postable; the deepest when none is marked. */
        SELECT COALESCE(MIN(IIF(ESTR_AFECTABLE = 'S', ESTR_NIVEL, NULL)), MAX(ESTR_NIVEL))
          FROM ESTRUCTURA INTO :minimo;
        IF (nivel < minimo) THEN
            ERROR = 3;
        ELSE IF (EXISTS (SELECT 1 FROM CUENTAS
                          WHERE CUEN_COD STARTING WITH :CUENTA
                            AND CHAR_LENGTH(CUEN_COD) > :largo)) THEN
            ERROR = 4;
        ELSE
            ERROR = 0;
    END
    SUSPEND;
END^

/* The same rules on the NIIF chart, which shares the structure. */
CREATE PROCEDURE VALIDE_CUENTA_NIIF_C (CUENTA VARCHAR(100))
RETURNS (ERROR INTEGER)
AS
    DECLARE VARIABLE largo INTEGER;
    DECLARE VARIABLE nivel INTEGER;
    DECLARE VARIABLE minimo INTEGER;
BEGIN
    largo = CHAR_LENGTH(COALESCE(:CUENTA, ''));
    SELECT ESTR_NIVEL FROM ESTRUCTURA WHERE ESTR_DIGITOS = :largo INTO :nivel;
    IF (nivel IS NULL) THEN
        ERROR = 2;
    ELSE IF (NOT EXISTS (SELECT 1 FROM CUENTAS_NIIF
                          WHERE CUEN_COD = :CUENTA AND CHAR_LENGTH(CUEN_COD) = :largo)) THEN
        ERROR = 1;
    ELSE
    BEGIN
        SELECT COALESCE(MIN(IIF(ESTR_AFECTABLE = 'S', ESTR_NIVEL, NULL)), MAX(ESTR_NIVEL))
          FROM ESTRUCTURA INTO :minimo;
        IF (nivel < minimo) THEN
            ERROR = 3;
        ELSE IF (EXISTS (SELECT 1 FROM CUENTAS_NIIF
                          WHERE CUEN_COD STARTING WITH :CUENTA
                            AND CHAR_LENGTH(CUEN_COD) > :largo)) THEN
            ERROR = 4;
        ELSE
            ERROR = 0;
    END
    SUSPEND;
END^

/* Code of the account one level up: the code cut to the longest level length
   shorter than it. Empty for a class (nothing is shorter). The parent need not
   exist: the account windows ask before creating it. */
CREATE PROCEDURE PADRE (CUENTA VARCHAR(100))
RETURNS (PADRE VARCHAR(20))
AS
    DECLARE VARIABLE largo INTEGER;
BEGIN
    SELECT MAX(ESTR_DIGITOS) FROM ESTRUCTURA
     WHERE ESTR_DIGITOS < CHAR_LENGTH(:CUENTA)
      INTO :largo;
    IF (largo IS NULL) THEN
        PADRE = '';
    ELSE
        PADRE = SUBSTRING(:CUENTA FROM 1 FOR largo);
    SUSPEND;
END^

SET TERM ; ^
