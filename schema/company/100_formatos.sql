/* Print layouts of documents: one printed page described as positioned items on a
   grid of 1500 units across and 2000 down, whatever the paper. This program keeps
   only the layouts of accounting vouchers (TIDO_COD 1), keyed by the voucher's type
   or prefix ('0000' is the general layout). FORM_IMPRE and the paper size are kept
   and copied for the user's reference; printing takes the page from the printer. */
CREATE TABLE FORMATOS (
    TIDO_COD         INTEGER NOT NULL,
    PREF_PRE         VARCHAR(6) NOT NULL,
    FORM_IMPRE       VARCHAR(60),
    FORM_NROITEMS    INTEGER,
    FORM_PAGINAS     CHAR(1) DEFAULT 'S',
    FORM_ENTRELINEA  INTEGER,
    FORM_FONT        VARCHAR(60),
    FORM_FSIZE       INTEGER,
    FORM_PAPELAN     NUMERIC(15,2),
    FORM_PAPELAL     NUMERIC(15,2),
    CONSTRAINT PK_FORMATOS PRIMARY KEY (TIDO_COD, PREF_PRE),
    CONSTRAINT FK_FORMATOS_TIPO_DOCUMENTO FOREIGN KEY (TIDO_COD)
        REFERENCES TIPO_DOCUMENTO (TIDO_COD)
);

/* Data items: a value of the voucher printed at a position, once per page
   (DAFO_REPITE 'N') or once per voucher line ('S'); closing items (DAFO_LIQUIDA 'S')
   print after the lines on the last page. A layout names each datum once. Flags
   carry no check: an item with an unknown flag simply does not print. Deleting a
   layout takes its items with it. */
CREATE TABLE FORMATO_DATOS (
    TIDO_COD      INTEGER NOT NULL,
    PREF_PRE      VARCHAR(4) NOT NULL,
    DAFO_DATO     VARCHAR(30) NOT NULL,
    DAFO_ITEM     INTEGER NOT NULL,
    DAFO_IMPRIME  CHAR(1),
    DAFO_POSX     INTEGER,
    DAFO_POSY     INTEGER,
    DAFO_INI      SMALLINT,
    DAFO_LONG     INTEGER,
    DAFO_FORMATO  VARCHAR(20),
    DAFO_REPITE   CHAR(1),
    DAFO_FONT     VARCHAR(60),
    DAFO_FSIZE    INTEGER,
    DAFO_LIQUIDA  CHAR(1),
    DAFO_POSYVAR  CHAR(1),
    CONSTRAINT PK_FORMATO_DATOS PRIMARY KEY (TIDO_COD, PREF_PRE, DAFO_DATO),
    CONSTRAINT FK_FORMATO_DATOS_FORMATO FOREIGN KEY (TIDO_COD, PREF_PRE)
        REFERENCES FORMATOS (TIDO_COD, PREF_PRE) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Drawn items: texts ('T'), lines ('L'), boxes ('C') and pictures ('G'), drawn on
   every page, or on the last page below the lines when FOLI_LIQUIDA is 'S'. */
CREATE TABLE FORMATO_LINEAS (
    TIDO_COD      INTEGER NOT NULL,
    PREF_PRE      VARCHAR(6) NOT NULL,
    FOLI_ITEM     INTEGER NOT NULL,
    FOLI_TIPO     CHAR(1),
    FOLI_POSX     INTEGER,
    FOLI_POSY     INTEGER,
    FOLI_X        INTEGER,
    FOLI_Y        INTEGER,
    FOLI_CADENA   VARCHAR(60),
    FOLI_FONT     VARCHAR(60),
    FOLI_FSIZE    INTEGER,
    FOLI_LIQUIDA  CHAR(1),
    FOLI_IMAGEN   BLOB SUB_TYPE 0,
    CONSTRAINT PK_FORMATO_LINEAS PRIMARY KEY (TIDO_COD, PREF_PRE, FOLI_ITEM),
    CONSTRAINT FK_FORMATO_LINEAS_FORMATO FOREIGN KEY (TIDO_COD, PREF_PRE)
        REFERENCES FORMATOS (TIDO_COD, PREF_PRE) ON DELETE CASCADE ON UPDATE CASCADE
);

SET TERM ^ ;

/* Shifts or scales the positions of one layout's items.
   ACCION 'R', 'L', 'U', 'D' moves right, left, up or down by POSICIONES the items
   whose vertical position lies between DESDE and HASTA (2000 being the bottom of
   the grid), so a band of the page can be moved alone. 'M' and 'Y' halve, 'C' and
   'X' double the vertical or horizontal positions of every item of the layout,
   with the extents of the drawn items, so the page keeps its proportions; the
   bounds do not apply to them. A position never goes below 0. */
CREATE PROCEDURE MOVER_FORMATO (
    TIPO        INTEGER,
    PREFI       VARCHAR(6),
    POSICIONES  INTEGER,
    DESDE       INTEGER,
    HASTA       INTEGER,
    ACCION      CHAR(1))
AS
    DECLARE DX INTEGER = 0;
    DECLARE DY INTEGER = 0;
BEGIN
    POSICIONES = COALESCE(POSICIONES, 0);
    DESDE = COALESCE(DESDE, 0);
    HASTA = COALESCE(HASTA, 2000);
    PREFI = TRIM(PREFI);
    IF (ACCION IN ('R', 'L', 'U', 'D')) THEN
    BEGIN
        IF (ACCION = 'R') THEN DX = POSICIONES;
        IF (ACCION = 'L') THEN DX = -POSICIONES;
        IF (ACCION = 'U') THEN DY = -POSICIONES;
        IF (ACCION = 'D') THEN DY = POSICIONES;
        UPDATE FORMATO_DATOS
           SET DAFO_POSX = MAXVALUE(0, COALESCE(DAFO_POSX, 0) + :DX),
               DAFO_POSY = MAXVALUE(0, COALESCE(DAFO_POSY, 0) + :DY)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI
           AND COALESCE(DAFO_POSY, 0) BETWEEN :DESDE AND :HASTA;
        UPDATE FORMATO_LINEAS
           SET FOLI_POSX = MAXVALUE(0, COALESCE(FOLI_POSX, 0) + :DX),
               FOLI_POSY = MAXVALUE(0, COALESCE(FOLI_POSY, 0) + :DY)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI
           AND COALESCE(FOLI_POSY, 0) BETWEEN :DESDE AND :HASTA;
    END
    ELSE IF (ACCION IN ('M', 'C')) THEN
    BEGIN
        UPDATE FORMATO_DATOS
           SET DAFO_POSY = IIF(:ACCION = 'M', DAFO_POSY / 2, DAFO_POSY * 2)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI;
        UPDATE FORMATO_LINEAS
           SET FOLI_POSY = IIF(:ACCION = 'M', FOLI_POSY / 2, FOLI_POSY * 2),
               FOLI_Y = IIF(:ACCION = 'M', FOLI_Y / 2, FOLI_Y * 2)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI;
    END
    ELSE IF (ACCION IN ('Y', 'X')) THEN
    BEGIN
        UPDATE FORMATO_DATOS
           SET DAFO_POSX = IIF(:ACCION = 'Y', DAFO_POSX / 2, DAFO_POSX * 2)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI;
        UPDATE FORMATO_LINEAS
           SET FOLI_POSX = IIF(:ACCION = 'Y', FOLI_POSX / 2, FOLI_POSX * 2),
               FOLI_X = IIF(:ACCION = 'Y', FOLI_X / 2, FOLI_X * 2)
         WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFI;
    END
END^

SET TERM ; ^
