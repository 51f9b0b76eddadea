/* Accounting categories: a free classification that voucher lines may carry in
   CONC_COD and that the auxiliary book by category reports on. */
CREATE TABLE CONCEPTO_CONTABLE (
    CONC_COD     VARCHAR(4) NOT NULL,
    CONC_NOMBRE  VARCHAR(60),
    CONSTRAINT PK_CONCEPTO_CONTABLE PRIMARY KEY (CONC_COD)
);
