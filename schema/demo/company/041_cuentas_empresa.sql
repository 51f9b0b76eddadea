/* The demo company's chart on top of the statutory one: the structure, the
   subaccounts and auxiliaries it posts to, the detail flags a Colombian trading
   company sets, the withholding rates, and the NIIF chart kept in step. */

/* Class 1 digit, group 2, account 4, subaccount 6, auxiliary 8. Movements go to
   subaccounts or auxiliaries: the statutory accounts (4 digits) are what the
   reports add up to, never posted to directly. */
INSERT INTO ESTRUCTURA (ESTR_NIVEL, ESTR_DIGITOS, ESTR_AFECTABLE) VALUES (1, 1, 'N');
INSERT INTO ESTRUCTURA (ESTR_NIVEL, ESTR_DIGITOS, ESTR_AFECTABLE) VALUES (2, 2, 'N');
INSERT INTO ESTRUCTURA (ESTR_NIVEL, ESTR_DIGITOS, ESTR_AFECTABLE) VALUES (3, 4, 'N');
INSERT INTO ESTRUCTURA (ESTR_NIVEL, ESTR_DIGITOS, ESTR_AFECTABLE) VALUES (4, 6, 'S');
INSERT INTO ESTRUCTURA (ESTR_NIVEL, ESTR_DIGITOS, ESTR_AFECTABLE) VALUES (5, 8, 'S');

/* Subaccounts the decree leaves to the company: the merchandise it sells and the
   returns of its sales (the decree only lists their inflation adjustments). */
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('143505', 'Mercancías para la venta');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('417505', 'Devoluciones en ventas de mercancías');

/* Auxiliaries: cash boxes and bank accounts one by one, customers and suppliers by
   branch and line, each VAT rate and each withholding concept with its own rate,
   payroll and the main expenses by branch, sales and costs by product line. */
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11050501', 'Caja general Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11050502', 'Caja general Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11051001', 'Caja menor administración Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11051002', 'Caja menor Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11100501', 'Bancolombia cuenta corriente 031-123456-78');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11100502', 'Banco de Bogotá cuenta corriente 456-78901-2');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('11200501', 'Davivienda cuenta de ahorros 0057-0012-3456');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('13050501', 'Clientes nacionales Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('13050502', 'Clientes nacionales Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('13551501', 'Retención en la fuente que nos practican por ventas');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('13551502', 'Retención en la fuente por rendimientos financieros');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('14350501', 'Electrodomésticos');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('14350502', 'Muebles');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('22050501', 'Proveedores nacionales de electrodomésticos');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('22050502', 'Proveedores nacionales de muebles');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23650501', 'Retención salarios y pagos laborales (tabla)');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23651501', 'Retención honorarios personas jurídicas 11%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23651502', 'Retención honorarios personas naturales 10%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23652001', 'Retención comisiones 11%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23652501', 'Retención servicios generales declarantes 4%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23652502', 'Retención servicios generales no declarantes 6%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23652503', 'Retención transporte de carga 1%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23653001', 'Retención arrendamiento de inmuebles 3,5%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23653002', 'Retención arrendamiento de muebles 4%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23653501', 'Retención rendimientos financieros 7%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23654001', 'Retención compras generales declarantes 2,5%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23654002', 'Retención compras generales no declarantes 3,5%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23657501', 'Autorretención especial de renta 0,4%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23670501', 'IVA retenido por servicios 15%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23670502', 'IVA retenido por compras 15%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23680501', 'ICA retenido Bogotá actividades comerciales 11,04 x mil');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23680502', 'ICA retenido Bogotá actividades de servicios 9,66 x mil');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('24080501', 'IVA generado en ventas 19%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('24080502', 'IVA generado en ventas 5%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('24081001', 'IVA descontable en compras 19%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('24081002', 'IVA descontable en servicios 19%');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('24081003', 'IVA descontable en compras 5%');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('25050501', 'Salarios por pagar Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('25050502', 'Salarios por pagar Medellín');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('41353601', 'Venta de electrodomésticos');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('41353602', 'Venta de muebles');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51050601', 'Sueldos personal administrativo Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51050602', 'Sueldos personal administrativo Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51201001', 'Arrendamiento oficina Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51201002', 'Arrendamiento bodega Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51353001', 'Energía eléctrica Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51353002', 'Energía eléctrica Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51353501', 'Teléfono e internet Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('51353502', 'Teléfono e internet Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('52050601', 'Sueldos personal de ventas Bogotá');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('52050602', 'Sueldos personal de ventas Medellín');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('52051801', 'Comisiones vendedores');

INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('61353601', 'Costo de electrodomésticos vendidos');
INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('61353602', 'Costo de muebles vendidos');

/* Third party on receivables, and on every liability that is owed to someone:
   banks, suppliers, payables, taxes, payroll and advances received. */
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '13';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '21';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '22';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '23';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '24';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '25';
UPDATE CUENTAS SET CUEN_TERCERO = 'S' WHERE CUEN_COD STARTING WITH '28';

/* Cost centre on expenses and costs. */
UPDATE CUENTAS SET CUEN_CENTRO = 'S' WHERE CUEN_COD STARTING WITH '5';
UPDATE CUENTAS SET CUEN_CENTRO = 'S' WHERE CUEN_COD STARTING WITH '6';
UPDATE CUENTAS SET CUEN_CENTRO = 'S' WHERE CUEN_COD STARTING WITH '7';

/* Withholdings practised (income tax, VAT, ICA) feed the certificates: their lines
   carry base and percentage, and always a third party. */
UPDATE CUENTAS SET CUEN_RETENCION = 'S', CUEN_TERCERO = 'S'
 WHERE CUEN_COD STARTING WITH '2365' OR CUEN_COD STARTING WITH '2367'
    OR CUEN_COD STARTING WITH '2368';

/* Minimum bases in pesos for 2025 (UVT 49.799): 4 UVT for services, 27 UVT for
   purchases and leases of real estate. */
UPDATE CUENTAS SET CUEN_PORC = 11 WHERE CUEN_COD = '23651501';
UPDATE CUENTAS SET CUEN_PORC = 10 WHERE CUEN_COD = '23651502';
UPDATE CUENTAS SET CUEN_PORC = 11 WHERE CUEN_COD = '23652001';
UPDATE CUENTAS SET CUEN_PORC = 4, CUEN_BASEMIN = 199196 WHERE CUEN_COD = '23652501';
UPDATE CUENTAS SET CUEN_PORC = 6, CUEN_BASEMIN = 199196 WHERE CUEN_COD = '23652502';
UPDATE CUENTAS SET CUEN_PORC = 1, CUEN_BASEMIN = 199196 WHERE CUEN_COD = '23652503';
UPDATE CUENTAS SET CUEN_PORC = 3.5, CUEN_BASEMIN = 1344573 WHERE CUEN_COD = '23653001';
UPDATE CUENTAS SET CUEN_PORC = 4 WHERE CUEN_COD = '23653002';
UPDATE CUENTAS SET CUEN_PORC = 7 WHERE CUEN_COD = '23653501';
UPDATE CUENTAS SET CUEN_PORC = 2.5, CUEN_BASEMIN = 1344573 WHERE CUEN_COD = '23654001';
UPDATE CUENTAS SET CUEN_PORC = 3.5, CUEN_BASEMIN = 1344573 WHERE CUEN_COD = '23654002';
UPDATE CUENTAS SET CUEN_PORC = 0.4 WHERE CUEN_COD = '23657501';
UPDATE CUENTAS SET CUEN_PORC = 15, CUEN_BASEMIN = 199196 WHERE CUEN_COD = '23670501';
UPDATE CUENTAS SET CUEN_PORC = 15, CUEN_BASEMIN = 1344573 WHERE CUEN_COD = '23670502';
UPDATE CUENTAS SET CUEN_PORC = 1.104, CUEN_BASEMIN = 1344573 WHERE CUEN_COD = '23680501';
UPDATE CUENTAS SET CUEN_PORC = 0.966, CUEN_BASEMIN = 199196 WHERE CUEN_COD = '23680502';

/* Kinds of account: customers and suppliers carry document boxes, merchandise
   carries articles, and property and equipment carries the asset. */
UPDATE CUENTAS SET CUEN_TIPO = 'C' WHERE CUEN_COD STARTING WITH '1305';
UPDATE CUENTAS SET CUEN_TIPO = 'C' WHERE CUEN_COD STARTING WITH '2205';
UPDATE CUENTAS SET CUEN_TIPO = 'I' WHERE CUEN_COD STARTING WITH '1435';
UPDATE CUENTAS SET CUEN_TIPO = 'A' WHERE CUEN_COD STARTING WITH '1524';
UPDATE CUENTAS SET CUEN_TIPO = 'A' WHERE CUEN_COD STARTING WITH '1528';
UPDATE CUENTAS SET CUEN_TIPO = 'A' WHERE CUEN_COD STARTING WITH '1540';

/* Inflation adjustments were abolished in 2007: their accounts stay for the old
   years' history but are closed to new movements. */
UPDATE CUENTAS C SET CUEN_ACTIVA = 'N'
 WHERE EXISTS (SELECT 1 FROM CUENTAS P
                WHERE P.CUEN_NOM STARTING WITH 'Ajustes por inflación'
                  AND C.CUEN_COD STARTING WITH P.CUEN_COD);

/* Classes, groups and statutory accounts only add up. */
UPDATE CUENTAS SET CUEN_AFECTABLE = 'N' WHERE CHAR_LENGTH(CUEN_COD) < 6;

/* The NIIF chart follows the local one: the company's own accounts join it, the
   flags and withholding data are the same, and the inflation adjustments, which
   the NIIF never had, leave it. Each local account names its twin. */
MERGE INTO CUENTAS_NIIF N
USING CUENTAS C ON N.CUEN_COD = C.CUEN_COD
WHEN MATCHED THEN UPDATE SET
    CUEN_TERCERO = C.CUEN_TERCERO, CUEN_CENTRO = C.CUEN_CENTRO,
    CUEN_RETENCION = C.CUEN_RETENCION, CUEN_BASEMIN = C.CUEN_BASEMIN,
    CUEN_PORC = C.CUEN_PORC, CUEN_TIPO = C.CUEN_TIPO, CUEN_AFECTABLE = C.CUEN_AFECTABLE
WHEN NOT MATCHED THEN INSERT
    (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN,
     CUEN_PORC, CUEN_TIPO, CUEN_AFECTABLE)
    VALUES (C.CUEN_COD, C.CUEN_NOM, C.CUEN_TERCERO, C.CUEN_CENTRO, C.CUEN_RETENCION,
            C.CUEN_BASEMIN, C.CUEN_PORC, C.CUEN_TIPO, C.CUEN_AFECTABLE);

DELETE FROM CUENTAS_NIIF
 WHERE CUEN_COD IN (SELECT CUEN_COD FROM CUENTAS WHERE CUEN_ACTIVA = 'N');

UPDATE CUENTAS C SET CUEN_EQNIIF = CUEN_COD
 WHERE EXISTS (SELECT 1 FROM CUENTAS_NIIF N WHERE N.CUEN_COD = C.CUEN_COD);
