/* Third parties (persons and companies identified by NIT) with the catalogues their
   rows name: identification types, departments, cities and countries. The
   reference rows of the catalogues follow in 071_referencia.sql.

   Deleting a third party: its own detail rows (client, supplier, branches,
   contacts, employee, administrator, carrier, deposit, documents) go with it, so a
   third party without movements can be deleted in one statement. Voucher headers
   and lines keep a reference without cascade: a third party with movements is
   refused by the database. */

/* Identification types. TIID_COD is the one-letter code third parties carry ('J'
   is a company, whose name is typed whole); TIID_CODIGO the DIAN code reported in
   the exogenous information. */
CREATE TABLE TIPO_ID (
    TIID_COD     CHAR(1) NOT NULL,
    TIID_NOM     VARCHAR(30) NOT NULL,
    TIID_CODIGO  INTEGER,
    CONSTRAINT PK_TIPO_ID PRIMARY KEY (TIID_COD),
    CONSTRAINT UQ_TIPO_ID_CODIGO UNIQUE (TIID_CODIGO)
);

/* Departments (DANE DIVIPOLA, two digits). */
CREATE TABLE DEPARTAMENTOS (
    DEPA_COD  VARCHAR(2) NOT NULL,
    DEPA_NOM  VARCHAR(60) NOT NULL,
    CONSTRAINT PK_DEPARTAMENTOS PRIMARY KEY (DEPA_COD)
);

/* Cities. The reference rows are the municipalities, keyed by their DIVIPOLA code
   (department + municipality, five digits); a city added by the users may carry
   any code and no department. Only active cities are offered to third parties. */
CREATE TABLE CIUDADES (
    CIUD_COD     VARCHAR(5) NOT NULL,
    CIUD_NOM     VARCHAR(60),
    CIUD_ACTIVA  CHAR(1) DEFAULT 'S' NOT NULL,
    DEPA_COD     VARCHAR(2),
    CONSTRAINT PK_CIUDADES PRIMARY KEY (CIUD_COD),
    CONSTRAINT FK_CIUDADES_DEPARTAMENTO FOREIGN KEY (DEPA_COD)
        REFERENCES DEPARTAMENTOS (DEPA_COD) ON UPDATE CASCADE,
    CONSTRAINT CK_CIUDADES_ACTIVA CHECK (CIUD_ACTIVA IN ('S', 'N'))
);

/* Countries by their DIAN code (169 Colombia); PAIS_ISO is the ISO 3166 alpha-2
   code where one exists. */
CREATE TABLE PAISES (
    PAIS_ID   VARCHAR(3) NOT NULL,
    PAIS_NOM  VARCHAR(60) NOT NULL,
    PAIS_ISO  CHAR(2),
    CONSTRAINT PK_PAISES PRIMARY KEY (PAIS_ID)
);

/* The third party. TERC_NIT is any identification (digits only when the company
   so configures); TERC_DV its check digit. A person's TERC_NOM is composed from
   surnames and given names by the entry windows. TERC_CIU copies CIUD_NOM when
   the city changes, so a renamed city does not rename addresses already printed.
   Flags are 'S' or 'N'; TERC_PROV is shown as "Acreedor". The account columns are
   codes of CUENTAS and CUENTAS_NIIF without a reference, so the charts can be
   rebuilt without touching third parties. */
CREATE TABLE TERCEROS (
    TERC_NIT            VARCHAR(20) NOT NULL,
    TERC_DV             CHAR(1),
    TERC_NOM            VARCHAR(60) NOT NULL,
    TERC_TIPOID         CHAR(1),
    TERC_NOMBRE1        VARCHAR(60),
    TERC_NOMBRE2        VARCHAR(60),
    TERC_APELLIDO1      VARCHAR(60),
    TERC_APELLIDO2      VARCHAR(60),
    TERC_NITCONTA       VARCHAR(20),
    TERC_DVDIAN         CHAR(1),
    TERC_ACTIVIDAD      VARCHAR(4),
    TERC_DIR            VARCHAR(60),
    CIUD_COD            VARCHAR(5),
    TERC_CIU            VARCHAR(40),
    PAIS_ID             VARCHAR(3),
    TERC_TEL            VARCHAR(40),
    TERC_FAX            VARCHAR(25),
    TERC_CEL            VARCHAR(25),
    TERC_EMAIL          VARCHAR(100),
    TERC_CONTACTO       VARCHAR(255),
    TERC_ANIV           DATE,
    TERC_OBS            BLOB SUB_TYPE TEXT,
    TERC_CLIE           CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_PROV           CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_EMPL           CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_CONDUCTOR      CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_ESTADO         CHAR(1) DEFAULT 'S' NOT NULL,
    TERC_EXENTO         CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_SIMPLIFICA     CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_CONCSH         SMALLINT,
    TERC_CTACLIENTE     VARCHAR(20),
    TERC_CTAVENTA       VARCHAR(20),
    TERC_CTARTFTE       VARCHAR(20),
    TERC_CTARTIVA       VARCHAR(20),
    TERC_CTARTICA       VARCHAR(20),
    TERC_CTACLIENIIF    VARCHAR(20),
    TERC_CTAVTANIIF     VARCHAR(20),
    TERC_CTARFTENIIF    VARCHAR(20),
    TERC_CTARIVANIIF    VARCHAR(20),
    TERC_CTARICANIIF    VARCHAR(20),
    TERC_CTAPROV        VARCHAR(20),
    TERC_CTAEMPL        VARCHAR(20),
    TERC_CTARCREE       VARCHAR(20),
    TERC_CTAPROVNIIF    VARCHAR(20),
    TERC_CTARCREENIIF   VARCHAR(20),
    TERC_USUARIO        VARCHAR(10),
    TERC_ADMINI         CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_ASOCIADO       CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_ASOCINAC       CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_TRANS          CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_DEPOS          CHAR(1) DEFAULT 'N' NOT NULL,
    TERC_LICVEN         DATE,
    TERC_CATEGORIA      VARCHAR(20),
    CONSTRAINT PK_TERCEROS PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_TERCEROS_TIPO_ID FOREIGN KEY (TERC_TIPOID)
        REFERENCES TIPO_ID (TIID_COD) ON UPDATE CASCADE,
    CONSTRAINT FK_TERCEROS_CIUDAD FOREIGN KEY (CIUD_COD)
        REFERENCES CIUDADES (CIUD_COD) ON UPDATE CASCADE,
    CONSTRAINT FK_TERCEROS_PAIS FOREIGN KEY (PAIS_ID)
        REFERENCES PAISES (PAIS_ID) ON UPDATE CASCADE,
    CONSTRAINT CK_TERCEROS_CLIE CHECK (TERC_CLIE IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_PROV CHECK (TERC_PROV IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_EMPL CHECK (TERC_EMPL IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_CONDUCTOR CHECK (TERC_CONDUCTOR IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_ESTADO CHECK (TERC_ESTADO IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_EXENTO CHECK (TERC_EXENTO IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_SIMPLIFICA CHECK (TERC_SIMPLIFICA IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_ADMINI CHECK (TERC_ADMINI IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_ASOCIADO CHECK (TERC_ASOCIADO IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_ASOCINAC CHECK (TERC_ASOCINAC IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_TRANS CHECK (TERC_TRANS IN ('S', 'N')),
    CONSTRAINT CK_TERCEROS_DEPOS CHECK (TERC_DEPOS IN ('S', 'N')),
    /* District tax concept: 1 services, 2 goods, 3 goods and services, 4 for third
       parties, 5 fixed assets. */
    CONSTRAINT CK_TERCEROS_CONCSH CHECK (TERC_CONCSH BETWEEN 1 AND 5)
);

/* The browse window searches and sorts by name. */
CREATE INDEX IX_TERCEROS_NOM ON TERCEROS (TERC_NOM);

/* Client data of a third party (receivables and invoicing). CLIE_ESTADO 'A' active,
   'I' inactive; the sister modules use further letters (blocked). Percentages are
   withholding rates (3.5 means 3,5 %). */
CREATE TABLE CLIENTES (
    TERC_NIT        VARCHAR(20) NOT NULL,
    CLIE_COD        VARCHAR(20),
    CLIE_ESTADO     CHAR(1) DEFAULT 'A' NOT NULL,
    CLIE_RTEFTE     NUMERIC(15,4) DEFAULT 0,
    CLIE_RTEIVA     NUMERIC(15,4) DEFAULT 0,
    CLIE_RTEICA     NUMERIC(15,4) DEFAULT 0,
    CLIE_RTCREE     NUMERIC(15,4) DEFAULT 0,
    CLIE_RTFTEBASE  NUMERIC(15,2) DEFAULT 0,
    CLIE_DTOMAX     NUMERIC(15,4) DEFAULT 0,
    CLIE_CUPO       NUMERIC(15,2) DEFAULT 0,
    VEND_COD        VARCHAR(10),
    COBR_COD        INTEGER,
    CONSTRAINT PK_CLIENTES PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_CLIENTES_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Supplier data of a third party (payables and purchases). GRPR_COD is the
   supplier group, configured per company; PROV_SIMPLIFICADO marks the simplified
   VAT regime. */
CREATE TABLE PROVEEDORES (
    TERC_NIT           VARCHAR(20) NOT NULL,
    GRPR_COD           VARCHAR(4),
    PROV_SIMPLIFICADO  CHAR(1) DEFAULT 'N' NOT NULL,
    PROV_RETEFTE       NUMERIC(15,4) DEFAULT 0,
    PROV_RTEIVA        NUMERIC(15,4) DEFAULT 0,
    PROV_RTEICA        NUMERIC(15,4) DEFAULT 0,
    PROV_RTCREE        NUMERIC(15,4) DEFAULT 0,
    PROV_RTFTEBASE     NUMERIC(15,2) DEFAULT 0,
    PROV_RTICABASE     NUMERIC(15,2) DEFAULT 0,
    CONSTRAINT PK_PROVEEDORES PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_PROVEEDORES_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE,
    CONSTRAINT CK_PROVEEDORES_SIMPLIFICADO CHECK (PROV_SIMPLIFICADO IN ('S', 'N'))
);

/* The remaining detail tables belong to the sister modules (branches and contacts
   of clients, payroll, foreign trade); this program only reads them with the third
   party. They carry their key and the columns common to every installation. */
CREATE TABLE CLIENTE_SUCURSALES (
    TERC_NIT  VARCHAR(20) NOT NULL,
    CLSU_COD  VARCHAR(10) NOT NULL,
    CLSU_NOM  VARCHAR(60),
    CLSU_DIR  VARCHAR(60),
    CIUD_COD  VARCHAR(5),
    CLSU_TEL  VARCHAR(40),
    CONSTRAINT PK_CLIENTE_SUCURSALES PRIMARY KEY (TERC_NIT, CLSU_COD),
    CONSTRAINT FK_CLIENTE_SUCURSALES_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE TERCEROS_CONTACTOS (
    TERC_NIT     VARCHAR(20) NOT NULL,
    TECO_ITEM    INTEGER NOT NULL,
    TECO_NOMBRE  VARCHAR(60),
    TECO_CARGO   VARCHAR(40),
    TECO_TEL     VARCHAR(40),
    TECO_EMAIL   VARCHAR(100),
    CONSTRAINT PK_TERCEROS_CONTACTOS PRIMARY KEY (TERC_NIT, TECO_ITEM),
    CONSTRAINT FK_TERCEROS_CONTACTOS_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE EMPLEADOS (
    TERC_NIT     VARCHAR(20) NOT NULL,
    EMPL_ESTADO  CHAR(1) DEFAULT 'S' NOT NULL,
    EMPL_CARGO   VARCHAR(60),
    EMPL_FECING  DATE,
    CONSTRAINT PK_EMPLEADOS PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_EMPLEADOS_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE,
    CONSTRAINT CK_EMPLEADOS_ESTADO CHECK (EMPL_ESTADO IN ('S', 'N'))
);

/* Social-security administrators: ADMI_TIPO EPS, AFP, ARL, CCF or CES (severance
   fund); ADMI_CODIGO the code the payroll files report. */
CREATE TABLE ADMINISTRADORA (
    TERC_NIT     VARCHAR(20) NOT NULL,
    ADMI_TIPO    VARCHAR(3),
    ADMI_CODIGO  VARCHAR(10),
    CONSTRAINT PK_ADMINISTRADORA PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_ADMINISTRADORA_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE TRANSPORTADORES_INTERNAC (
    TERC_NIT     VARCHAR(20) NOT NULL,
    TRIN_CODIGO  VARCHAR(10),
    CONSTRAINT PK_TRANSPORTADORES_INTERNAC PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_TRANSPORTADORES_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE DEPOSITOS (
    TERC_NIT     VARCHAR(20) NOT NULL,
    DEPO_CODIGO  VARCHAR(10),
    CONSTRAINT PK_DEPOSITOS PRIMARY KEY (TERC_NIT),
    CONSTRAINT FK_DEPOSITOS_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

/* PDF documents of a third party, stored whole. The program sends every new
   document as item 1; the trigger below gives it the next free item instead. */
CREATE TABLE TERCERO_DOCUMENTOS (
    TERC_NIT      VARCHAR(20) NOT NULL,
    TEDO_ITEM     INTEGER NOT NULL,
    TEDO_NOMBRE   VARCHAR(255),
    TEDO_ARCHIVO  BLOB SUB_TYPE 0,
    CONSTRAINT PK_TERCERO_DOCUMENTOS PRIMARY KEY (TERC_NIT, TEDO_ITEM),
    CONSTRAINT FK_TERCERO_DOCUMENTOS_TERCERO FOREIGN KEY (TERC_NIT)
        REFERENCES TERCEROS (TERC_NIT) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Movements name third parties: a third party with voucher lines (local or NIIF)
   or voucher headers cannot be deleted, and a voucher cannot name a NIT that does
   not exist. */
ALTER TABLE COMPROBANTE_DETALLE ADD CONSTRAINT FK_CODE_TERCERO
    FOREIGN KEY (TERC_NIT) REFERENCES TERCEROS (TERC_NIT);
ALTER TABLE COMPROBANTE_DETALLE_NIIF ADD CONSTRAINT FK_CODE_NIIF_TERCERO
    FOREIGN KEY (TERC_NIT) REFERENCES TERCEROS (TERC_NIT);
ALTER TABLE COMPROBANTE_ENCABEZADO ADD CONSTRAINT FK_ENCO_TERCERO
    FOREIGN KEY (TERC_NIT) REFERENCES TERCEROS (TERC_NIT);

SET TERM ^ ;

/* A header whose third party was emptied on screen may bring '' rather than NULL;
   both mean "no third party", and only NULL passes the reference above. */
CREATE TRIGGER COMPROBANTE_ENCABEZADO_TERCERO FOR COMPROBANTE_ENCABEZADO
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (TRIM(NEW.TERC_NIT) = '') THEN
        NEW.TERC_NIT = NULL;
END^

/* The user who created the row, when the inserting program does not say. */
CREATE TRIGGER TERCEROS_BI FOR TERCEROS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TERC_USUARIO IS NULL) THEN
        NEW.TERC_USUARIO = LEFT(CURRENT_USER, 10);
END^

/* A document whose item is missing or already used by the same third party gets
   the next item of that third party. */
CREATE TRIGGER TERCERO_DOCUMENTOS_BI FOR TERCERO_DOCUMENTOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.TEDO_ITEM IS NULL OR EXISTS (SELECT 1 FROM TERCERO_DOCUMENTOS
                                          WHERE TERC_NIT = NEW.TERC_NIT
                                            AND TEDO_ITEM = NEW.TEDO_ITEM)) THEN
        SELECT COALESCE(MAX(TEDO_ITEM), 0) + 1 FROM TERCERO_DOCUMENTOS
         WHERE TERC_NIT = NEW.TERC_NIT
          INTO NEW.TEDO_ITEM;
END^

/* Whether the third party exists and is active: OK 'S' or 'N', always one row. The
   input is wider than the NIT so an over-long text is answered 'N', not refused;
   lengths are compared because texts compare equal regardless of trailing
   blanks. */
CREATE PROCEDURE EXISTE_TERCERO (NIT VARCHAR(100))
RETURNS (OK CHAR(1))
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM TERCEROS
                 WHERE TERC_NIT = :NIT
                   AND CHAR_LENGTH(TERC_NIT) = CHAR_LENGTH(:NIT)
                   AND TERC_ESTADO = 'S')) THEN
        OK = 'S';
    ELSE
        OK = 'N';
    SUSPEND;
END^

SET TERM ; ^
