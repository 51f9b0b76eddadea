/* Regulatory texts of the NIIF chart. Each norm (NNIF_ID) is kept as numbered
   items (NNID_ITEM) with a short name and the text itself; a NIIF account is
   linked to the items that rule it. The program only reads these tables: the
   norms window of a NIIF account lists the items linked to it.

   CUENTAS_NIIF already carries every column the NIIF windows use (040). */
CREATE TABLE NORMAS_NIIF_DETALLE (
    NNIF_ID      INTEGER NOT NULL,
    NNID_ITEM    INTEGER NOT NULL,
    NNIF_NOMBRE  VARCHAR(60) NOT NULL,
    NNID_TEXTO   BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_NORMAS_NIIF_DETALLE PRIMARY KEY (NNIF_ID, NNID_ITEM)
);

/* An account's link to an item. Links follow the account: they go with it when it
   is deleted and follow a change of its code; an item in use cannot be deleted. */
CREATE TABLE CUENTAS_NIIF_NORMA (
    CUEN_COD   VARCHAR(20) NOT NULL,
    NNIF_ID    INTEGER NOT NULL,
    NNID_ITEM  INTEGER NOT NULL,
    CONSTRAINT PK_CUENTAS_NIIF_NORMA PRIMARY KEY (CUEN_COD, NNIF_ID, NNID_ITEM),
    CONSTRAINT FK_CUENTAS_NIIF_NORMA_CUENTA FOREIGN KEY (CUEN_COD)
        REFERENCES CUENTAS_NIIF (CUEN_COD) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT FK_CUENTAS_NIIF_NORMA_ITEM FOREIGN KEY (NNIF_ID, NNID_ITEM)
        REFERENCES NORMAS_NIIF_DETALLE (NNIF_ID, NNID_ITEM)
);
