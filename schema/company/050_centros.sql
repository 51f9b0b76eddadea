/* Cost centres in two levels: what the screens call the cost centre is the
   project, and the sub-centre is the centre of a project. */
CREATE TABLE PROYECTOS (
    PROY_COD  VARCHAR(4) NOT NULL,
    PROY_NOM  VARCHAR(60) NOT NULL,
    CONSTRAINT PK_PROYECTOS PRIMARY KEY (PROY_COD)
);

/* SUCU_ID is the branch that may use the centre; 0 means every branch, which is
   why it is not a reference to SUCURSALES. */
CREATE TABLE CENTROS (
    PROY_COD  VARCHAR(4) NOT NULL,
    CENT_COD  VARCHAR(4) NOT NULL,
    CENT_NOM  VARCHAR(60) NOT NULL,
    SUCU_ID   INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_CENTROS PRIMARY KEY (PROY_COD, CENT_COD),
    CONSTRAINT FK_CENTROS_PROYECTOS FOREIGN KEY (PROY_COD)
        REFERENCES PROYECTOS (PROY_COD) ON UPDATE CASCADE
);

/* Fixed assets: the register's key and description, which voucher lines of
   fixed-asset accounts name; the depreciation data joins them later. */
CREATE TABLE ACTIVOS_FIJOS (
    ACFJ_COD     VARCHAR(15) NOT NULL,
    ACFJ_DESC    VARCHAR(60),
    ACFJ_FECING  DATE,
    ACFJ_VRORIG  NUMERIC(15,2) DEFAULT 0,
    ACFJ_DEP     CHAR(1) DEFAULT 'S',
    ACFJ_ACTIVO  CHAR(1) DEFAULT 'S',
    CONSTRAINT PK_ACTIVOS_FIJOS PRIMARY KEY (ACFJ_COD),
    CONSTRAINT CK_ACTIVOS_FIJOS_DEP CHECK (ACFJ_DEP IN ('S', 'N')),
    CONSTRAINT CK_ACTIVOS_FIJOS_ACTIVO CHECK (ACFJ_ACTIVO IN ('S', 'N'))
);

SET TERM ^ ;

/* Whether the pair cost centre - sub-centre exists: OK 'S' or 'N'. The inputs are
   wider than the codes so an over-long code is answered 'N', not refused. */
CREATE PROCEDURE EXISTE_CENTRO (PROYECTO VARCHAR(100), CENTRO VARCHAR(100))
RETURNS (OK CHAR(1))
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CENTROS
                 WHERE PROY_COD = :PROYECTO AND CENT_COD = :CENTRO
                   AND CHAR_LENGTH(PROY_COD) = CHAR_LENGTH(:PROYECTO)
                   AND CHAR_LENGTH(CENT_COD) = CHAR_LENGTH(:CENTRO))) THEN
        OK = 'S';
    ELSE
        OK = 'N';
    SUSPEND;
END^

SET TERM ; ^
