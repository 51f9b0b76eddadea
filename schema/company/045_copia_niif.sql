/* Copy of the local chart (Dec. 2649) into the NIIF chart, for a company that
   starts its NIIF books from its local ones ("Copiar cuentas a NIIF" of the
   maintenance menu). Every account goes over with its name, detail flags, base,
   percentage, type and state; each local account without a NIIF equivalent then
   names the account of its own code, so the NIIF copies of its vouchers land on it.

   Only into an empty NIIF chart. The program checks before asking; the procedure
   refuses too, because another user may have filled the chart in between, and a
   copy mixed into an existing chart would collide on codes or leave half a tree. */
CREATE EXCEPTION CUENTAS_NIIF_EXISTENTES
    'Ya existen cuentas del plan NIIF. Si desea usar opción debería borrarlas previamente.';

SET TERM ^ ;

CREATE PROCEDURE COPIA_CUENTAS_NIIF
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CUENTAS_NIIF)) THEN
        EXCEPTION CUENTAS_NIIF_EXISTENTES;

    INSERT INTO CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION,
                              CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE)
    SELECT CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION,
           CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE
      FROM CUENTAS;

    UPDATE CUENTAS SET CUEN_EQNIIF = CUEN_COD
     WHERE TRIM(COALESCE(CUEN_EQNIIF, '')) = '';
END^

SET TERM ; ^

GRANT USAGE ON EXCEPTION CUENTAS_NIIF_EXISTENTES TO PUBLIC;
