/* Document types of the suite: 1 is the accounting voucher itself; the others are
   the documents of the sister modules (inventory and production, purchases, sales,
   receivables, payables, cash, banks) that vouchers, audit rows and print layouts
   refer to by code. */
CREATE TABLE TIPO_DOCUMENTO (
    TIDO_COD       INTEGER NOT NULL,
    TIDO_NOMCORTO  VARCHAR(5) NOT NULL,
    TIDO_NOMLARGO  VARCHAR(60) NOT NULL,
    CONSTRAINT PK_TIPO_DOCUMENTO PRIMARY KEY (TIDO_COD)
);

/* Audit trail of documents, written by the database and by the sister modules:
   inserted, updated, deleted or annulled ('A', with the user's reason). No foreign
   key to TIPO_DOCUMENTO: a trail row must never stop the operation it records. */
CREATE TABLE AUDITORIA (
    AUDI_ID       INTEGER NOT NULL,
    TIDO_COD      INTEGER NOT NULL,
    AUDI_IDDOC    INTEGER NOT NULL,
    AUDI_OPER     CHAR(1) NOT NULL,
    AUDI_FECHA    DATE DEFAULT CURRENT_DATE NOT NULL,
    AUDI_HORA     TIME DEFAULT CURRENT_TIME NOT NULL,
    AUDI_USUARIO  VARCHAR(10),
    AUDI_RAZON    VARCHAR(250),
    CONSTRAINT PK_AUDITORIA PRIMARY KEY (AUDI_ID),
    CONSTRAINT CK_AUDITORIA_OPER CHECK (AUDI_OPER IN ('I', 'U', 'D', 'A'))
);

/* The trail of one document is looked up by its type and id. */
CREATE INDEX IX_AUDITORIA_DOCUMENTO ON AUDITORIA (TIDO_COD, AUDI_IDDOC);

CREATE SEQUENCE GEN_AUDITORIA_ID;

SET TERM ^ ;
CREATE TRIGGER AUDITORIA_BI FOR AUDITORIA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AUDI_ID IS NULL) THEN
        NEW.AUDI_ID = NEXT VALUE FOR GEN_AUDITORIA_ID;
END^
SET TERM ; ^

/* Accounting. */
INSERT INTO TIPO_DOCUMENTO VALUES (1, 'CC', 'Comprobante contable');

/* Inventory and production. */
INSERT INTO TIPO_DOCUMENTO VALUES (10, 'II', 'Inventario inicial');
INSERT INTO TIPO_DOCUMENTO VALUES (11, 'EA', 'Entrada de almacén');
INSERT INTO TIPO_DOCUMENTO VALUES (12, 'SA', 'Salida de almacén');
INSERT INTO TIPO_DOCUMENTO VALUES (13, 'TA', 'Traslado entre bodegas');
INSERT INTO TIPO_DOCUMENTO VALUES (14, 'AI', 'Ajuste de inventario');
INSERT INTO TIPO_DOCUMENTO VALUES (15, 'EN', 'Ensamble');
INSERT INTO TIPO_DOCUMENTO VALUES (16, 'DE', 'Desensamble');
INSERT INTO TIPO_DOCUMENTO VALUES (17, 'OP', 'Orden de producción');
INSERT INTO TIPO_DOCUMENTO VALUES (18, 'CP', 'Consumo de producción');
INSERT INTO TIPO_DOCUMENTO VALUES (19, 'PT', 'Entrada de producto terminado');
INSERT INTO TIPO_DOCUMENTO VALUES (20, 'TF', 'Toma física de inventario');

/* Purchases. */
INSERT INTO TIPO_DOCUMENTO VALUES (21, 'FC', 'Factura de compra');
INSERT INTO TIPO_DOCUMENTO VALUES (22, 'RP', 'Remisión de proveedor');
INSERT INTO TIPO_DOCUMENTO VALUES (23, 'OC', 'Orden de compra');
INSERT INTO TIPO_DOCUMENTO VALUES (24, 'DC', 'Devolución en compras');
INSERT INTO TIPO_DOCUMENTO VALUES (25, 'CZP', 'Cotización de proveedor');

/* Sales. */
INSERT INTO TIPO_DOCUMENTO VALUES (31, 'FV', 'Factura de venta');
INSERT INTO TIPO_DOCUMENTO VALUES (32, 'RV', 'Remisión de venta');
INSERT INTO TIPO_DOCUMENTO VALUES (33, 'DV', 'Devolución en ventas');
INSERT INTO TIPO_DOCUMENTO VALUES (34, 'PD', 'Pedido de cliente');
INSERT INTO TIPO_DOCUMENTO VALUES (35, 'CZ', 'Cotización a cliente');
INSERT INTO TIPO_DOCUMENTO VALUES (40, 'PV', 'Venta pendiente por facturar');

/* Receivables. */
INSERT INTO TIPO_DOCUMENTO VALUES (41, 'NDC', 'Nota débito a cliente');
INSERT INTO TIPO_DOCUMENTO VALUES (42, 'NCC', 'Nota crédito a cliente');
INSERT INTO TIPO_DOCUMENTO VALUES (43, 'APC', 'Aplicación de pagos de cliente');
INSERT INTO TIPO_DOCUMENTO VALUES (44, 'SIC', 'Saldo inicial de cartera');
INSERT INTO TIPO_DOCUMENTO VALUES (45, 'ANC', 'Anticipo de cliente');

/* Payables. */
INSERT INTO TIPO_DOCUMENTO VALUES (51, 'NDP', 'Nota débito de proveedor');
INSERT INTO TIPO_DOCUMENTO VALUES (52, 'NCP', 'Nota crédito de proveedor');
INSERT INTO TIPO_DOCUMENTO VALUES (53, 'APP', 'Aplicación de pagos a proveedor');
INSERT INTO TIPO_DOCUMENTO VALUES (54, 'SIP', 'Saldo inicial de proveedores');
INSERT INTO TIPO_DOCUMENTO VALUES (55, 'ANP', 'Anticipo a proveedor');

/* Cash. */
INSERT INTO TIPO_DOCUMENTO VALUES (61, 'RC', 'Recibo de caja');
INSERT INTO TIPO_DOCUMENTO VALUES (62, 'CE', 'Comprobante de egreso');
INSERT INTO TIPO_DOCUMENTO VALUES (63, 'RCM', 'Reembolso de caja menor');
INSERT INTO TIPO_DOCUMENTO VALUES (64, 'CT', 'Consignación de tarjetas');
INSERT INTO TIPO_DOCUMENTO VALUES (65, 'RPR', 'Recibo provisional de caja');
INSERT INTO TIPO_DOCUMENTO VALUES (66, 'TC', 'Traslado entre cajas');
INSERT INTO TIPO_DOCUMENTO VALUES (67, 'CDC', 'Cierre de caja');

/* Banks. */
INSERT INTO TIPO_DOCUMENTO VALUES (71, 'CB', 'Consignación bancaria');
INSERT INTO TIPO_DOCUMENTO VALUES (74, 'NDB', 'Nota débito bancaria');
INSERT INTO TIPO_DOCUMENTO VALUES (75, 'NCB', 'Nota crédito bancaria');
INSERT INTO TIPO_DOCUMENTO VALUES (76, 'TB', 'Traslado entre cuentas bancarias');
INSERT INTO TIPO_DOCUMENTO VALUES (77, 'DCH', 'Devolución de cheque');
