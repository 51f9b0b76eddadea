/* The rows of a printed voucher: one per local line, in line order, with the
   header's values repeated on every row, as the voucher print window, mass printing
   and the print layouts read them. A voucher without lines still gives one row,
   its header alone (line columns empty); an id that is no voucher gives none.
   NUMDOC and NUMAPLICA are as wide as the document numbers the lines store, so a
   long number prints whole instead of stopping the print.
   NOMARTIC: on a line of a fixed-asset account (CUEN_TIPO 'A') the asset's
   description; on any other line the article's, read from the suite's article
   table when the company database has it (the inventory module creates it).
   TIPODOC and TIPODOCAP: the short name of the line's document types, or the code
   itself when the type is not in TIPO_DOCUMENTO. */
SET TERM ^ ;

CREATE PROCEDURE IMPR_COMPROBANTE (ID INTEGER)
RETURNS (
    TIPO        VARCHAR(3),
    PREF        VARCHAR(4),
    NUMERO      VARCHAR(6),
    FECHA       CHAR(8),
    CONCEPTO    VARCHAR(60),
    REFER       VARCHAR(8),
    NOMTIPO     VARCHAR(60),
    ITEM        INTEGER,
    CUENTA      VARCHAR(20),
    NOMCUENTA   VARCHAR(60),
    NIT         VARCHAR(20),
    NOMTERCERO  VARCHAR(60),
    PROYECTO    VARCHAR(4),
    CENTRO      VARCHAR(4),
    NOMPROY     VARCHAR(60),
    NOMCENT     VARCHAR(60),
    ITCONCEPTO  VARCHAR(60),
    ITREFER     VARCHAR(8),
    ARTICULO    VARCHAR(15),
    NOMARTIC    VARCHAR(60),
    DEBITO      NUMERIC(15,2),
    CREDITO     NUMERIC(15,2),
    BASE        NUMERIC(15,2),
    PORC        NUMERIC(15,4),
    NUMDOC      VARCHAR(10),
    NUMAPLICA   VARCHAR(10),
    VENCE       CHAR(8),
    TIPODOC     VARCHAR(8),
    TIPODOCAP   VARCHAR(8),
    NITENC      VARCHAR(20),
    NOMENC      VARCHAR(60),
    MONTO       NUMERIC(15,2),
    FTO         CHAR(1))
AS
    DECLARE tipo_cuenta CHAR(1);
    DECLARE hay_articulos SMALLINT = 0;
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                 WHERE RDB$RELATION_NAME = 'ARTICULO' AND RDB$FIELD_NAME = 'ARTI_DES')) THEN
        hay_articulos = 1;

    FOR SELECT E.TICO_COD, E.PRCO_PREF, E.ENCO_NUMERO, E.ENCO_FECHA, E.ENCO_CONCEPTO,
               E.ENCO_REFER, T.TICO_NOM,
               D.CODE_ITEM, D.CUEN_COD, CU.CUEN_NOM, D.TERC_NIT, TL.TERC_NOM,
               D.PROY_COD, D.CENT_COD, P.PROY_NOM, C.CENT_NOM,
               D.CODE_CONCEPTO, D.CODE_REFER, D.ARTI_COD,
               D.CODE_DEBITO, D.CODE_CREDITO, D.CODE_BASE, D.CODE_PORC,
               D.CNDE_DOCNUMERO, D.CNDE_DOCAPLICA, D.DOCO_VENCE,
               COALESCE(DN.TIDO_NOMCORTO, CAST(D.CODE_TIPONUE AS VARCHAR(8))),
               COALESCE(DA.TIDO_NOMCORTO, CAST(D.CODE_TIPOAPL AS VARCHAR(8))),
               E.TERC_NIT, COALESCE(NULLIF(E.ENCO_NOMTERC, ''), TE.TERC_NOM), E.ENCO_MONTO,
               T.TICO_FORMATO, CU.CUEN_TIPO
          FROM COMPROBANTE_ENCABEZADO E
          LEFT JOIN TIPO_COMPROBANTE T ON T.TICO_COD = E.TICO_COD
          LEFT JOIN TERCEROS TE ON TE.TERC_NIT = E.TERC_NIT
          LEFT JOIN COMPROBANTE_DETALLE D ON D.ENCO_CONSEC = E.ENCO_CONSEC
          LEFT JOIN CUENTAS CU ON CU.CUEN_COD = D.CUEN_COD
          LEFT JOIN TERCEROS TL ON TL.TERC_NIT = D.TERC_NIT
          LEFT JOIN PROYECTOS P ON P.PROY_COD = D.PROY_COD
          LEFT JOIN CENTROS C ON C.PROY_COD = D.PROY_COD AND C.CENT_COD = D.CENT_COD
          LEFT JOIN TIPO_DOCUMENTO DN ON DN.TIDO_COD = D.CODE_TIPONUE
          LEFT JOIN TIPO_DOCUMENTO DA ON DA.TIDO_COD = D.CODE_TIPOAPL
         WHERE E.ENCO_CONSEC = :ID
         ORDER BY D.CODE_ITEM
          INTO :TIPO, :PREF, :NUMERO, :FECHA, :CONCEPTO,
               :REFER, :NOMTIPO,
               :ITEM, :CUENTA, :NOMCUENTA, :NIT, :NOMTERCERO,
               :PROYECTO, :CENTRO, :NOMPROY, :NOMCENT,
               :ITCONCEPTO, :ITREFER, :ARTICULO,
               :DEBITO, :CREDITO, :BASE, :PORC,
               :NUMDOC, :NUMAPLICA, :VENCE,
               :TIPODOC,
               :TIPODOCAP,
               :NITENC, :NOMENC, :MONTO,
               :FTO, :tipo_cuenta
    DO
    BEGIN
        NOMARTIC = NULL;
        IF (COALESCE(ARTICULO, '') <> '') THEN
        BEGIN
            IF (tipo_cuenta = 'A') THEN
                SELECT ACFJ_DESC FROM ACTIVOS_FIJOS WHERE ACFJ_COD = :ARTICULO INTO :NOMARTIC;
            ELSE IF (hay_articulos = 1) THEN
                EXECUTE STATEMENT ('SELECT SUBSTRING(ARTI_DES FROM 1 FOR 60) FROM ARTICULO '
                                   || 'WHERE ARTI_COD = ?') (:ARTICULO)
                    INTO :NOMARTIC;
        END
        SUSPEND;
    END
END^

SET TERM ; ^
